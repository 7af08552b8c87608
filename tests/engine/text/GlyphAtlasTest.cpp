// The glyph atlas: one picture per glyph and look, shared; full pages start new ones; new glyphs
// reach the page textures in one upload; beyond its page limit it empties the page least recently
// used; a new render device empties it and labels take their glyphs again.
#include "engine/base/AutoreleasePool.h"
#include "engine/io/Files.h"
#include "engine/platform/ContextSetup.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using namespace eng;

namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
  // The font is looked up by its bare file name, so the root has to be set before any text is
  // shaped.
  void SetUp() override { context().files().setResourceRoot(WP_ASSET_DIR); }
  void TearDown() override { context().autoreleasePool().drain(); }

  // The shaped glyphs of `text` in the shipped font at `size` pixels.
  TextLayout shaped(const std::string& text, float size) {
    TextStyle style;
    style.fontFile = "font_kronika.ttf";
    style.fontSize = size;
    TextLayout layout;
    // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(TextShaper::layout(text, style, layout));
    return layout;
  }
  // One frame for a single label: the visit passes its drawing to the renderer, and render then
  // carries it out on the current device.
  static void draw(Label* label) {
    label->visit(context().renderer(), Mat4::IDENTITY, 0);
    context().renderer().render(640, 960);
  }

  // The alpha of a glyph's picture and of the one-pixel gap around it, row by row.
  std::vector<uint8_t> picture(const AtlasGlyph& g) {
    std::vector<uint8_t> alpha;
    const int x0 = int(std::lround(g.u0 * GlyphAtlas::kPageSize)), y0 = int(std::lround(g.v0 * GlyphAtlas::kPageSize));
    for (int y = y0 - 1; y <= y0 + g.height; ++y)
      for (int x = x0 - 1; x <= x0 + g.width; ++x)
        alpha.push_back(atlas.pagePixels(g.page)[(size_t(y) * GlyphAtlas::kPageSize + size_t(x)) * 4 + 3]);
    return alpha;
  }
  // Renders big glyphs of other looks, one a frame, until `evictions` pages have been emptied.
  void fillUntilEvicted(uint64_t evictions) {
    const TextLayout big = shaped("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 300);
    for (int look = 1; atlas.evictionCount() < evictions && look < 40; ++look)
      for (size_t i = 0; i < big.glyphs.size() && atlas.evictionCount() < evictions; ++i) {
        atlas.beginFrame();
        atlas.glyph(big.glyphs[i].face, big.glyphs[i].index, float(look), 0, 0);
      }
    ASSERT_EQ(evictions, atlas.evictionCount());
  }

  // Bound once for the whole test; the same atlas object stays in use when the render device
  // changes.
  GlyphAtlas& atlas = context().glyphAtlas();
};

TEST_F(GlyphAtlasTest, BeyondItsLimitThePageLeastRecentlyUsedIsEmptiedAndLabelsDrawFromLivePages) {
  atlas.setPageLimit(2);
  RefPtr<Label> label = Label::createWithTTF({"font_kronika.ttf", 30, 0}, "Again");
  atlas.beginFrame();
  draw(label.get());
  const TextLayout::Glyph a = shaped("A", 30).glyphs.at(0);
  const AtlasGlyph first = atlas.glyph(a.face, a.index, 0, 0, 0);
  const std::vector<uint8_t> before = picture(first);
  const uint32_t generation = atlas.generation();

  fillUntilEvicted(1);  // the label's page, not drawn since, goes first
  EXPECT_EQ(2, atlas.pageCount());
  EXPECT_NE(generation, atlas.generation()) << "labels take their glyphs again";
  const uint64_t renders = atlas.renderCount();
  const AtlasGlyph& again = atlas.glyph(a.face, a.index, 0, 0, 0);
  EXPECT_EQ(renders + 1, atlas.renderCount()) << "its glyphs went with the page";
  EXPECT_EQ(before, picture(again)) << "the same picture, nothing of the old ones around it";

  // A label drawn this frame keeps its page however many new glyphs come.
  auto& device = static_cast<NullRenderDevice&>(context().renderDevice());
  atlas.beginFrame();
  device.clearRecord();
  draw(label.get());
  ASSERT_FALSE(device.draws().empty());
  const uint32_t drawnFrom = device.draws().back().texture;
  const TextLayout big = shaped("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 300);
  for (const TextLayout::Glyph& g : big.glyphs) atlas.glyph(g.face, g.index, 50, 0, 0);
  bool kept = false;
  for (int i = 0; i < atlas.pageCount(); ++i) kept = kept || atlas.page(i)->handle() == drawnFrom;
  EXPECT_TRUE(kept);
  EXPECT_GT(atlas.pageCount(), 2) << "every page was on screen: one more instead";
  useRenderDevice(nullptr);  // empties the atlas for the next test
  atlas.setPageLimit(GlyphAtlas::kDefaultPageLimit);
}

TEST_F(GlyphAtlasTest, EachLookOfAGlyphIsRenderedOnce) {
  const TextLayout::Glyph g = shaped("W", 32).glyphs.at(0);
  const uint64_t before = atlas.renderCount();
  const AtlasGlyph& fill = atlas.glyph(g.face, g.index, 0, 0, 0);
  // Asking again must return the same entry, compared by address. The references are kept while
  // more glyphs are added, so entries must not move.
  EXPECT_EQ(&fill, &atlas.glyph(g.face, g.index, 0, 0, 0));
  const AtlasGlyph& outlined = atlas.glyph(g.face, g.index, 2.5f, 0, 0);
  const AtlasGlyph& blurred = atlas.glyph(g.face, g.index, 2.5f, 2, 0);
  const AtlasGlyph& shifted = atlas.glyph(g.face, g.index, 0, 0, 2);
  // Five requests but four different looks, so four renderings.
  EXPECT_EQ(before + 4, atlas.renderCount());
  EXPECT_NEAR(fill.width + 5, outlined.width, 1);  // 2.5 px either side
  // A blur of 2 adds 2 pixels on each side, on top of the outline.
  EXPECT_EQ(outlined.width + 4, blurred.width);
  EXPECT_LE(fill.width, shifted.width);
  EXPECT_NE(fill.u0, shifted.u0);
}

TEST_F(GlyphAtlasTest, AFullPageStartsTheNextAndOnlyNewRowsAreUploaded) {
  auto& device = static_cast<NullRenderDevice&>(context().renderDevice());
  // Letters this large cannot all fit on one page, which forces a second.
  const TextLayout big = shaped("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 300);
  std::set<int> pages;
  for (const TextLayout::Glyph& g : big.glyphs) {
    const AtlasGlyph& a = atlas.glyph(g.face, g.index, 4, 0, 0);
    ASSERT_GE(a.page, 0);
    pages.insert(a.page);
    EXPECT_LE(a.u1, 1.0f);
    EXPECT_LE(a.v1, 1.0f);
  }
  EXPECT_GT(pages.size(), 1u);
  // Every page holds at least one of these glyphs, so no page is started and left empty.
  EXPECT_EQ(int(pages.size()), atlas.pageCount());
  const uint32_t first = atlas.page(0)->handle();
  // Adding glyphs alone sends nothing to the device. The first upload sends them in one update,
  // and the second finds nothing new.
  EXPECT_EQ(0, device.regionUpdates(first));
  atlas.upload();
  EXPECT_EQ(1, device.regionUpdates(first));
  atlas.upload();
  EXPECT_EQ(1, device.regionUpdates(first));
}

TEST_F(GlyphAtlasTest, ANewRenderDeviceEmptiesTheAtlasAndLabelsTakeTheirGlyphsAgain) {
  RefPtr<Label> label = Label::createWithTTF({"font_kronika.ttf", 30, 2}, "Again");
  draw(label.get());
  // Kept to compare later, since the page count alone returns to 1 once the label is drawn again.
  const uint32_t generation = atlas.generation();
  ASSERT_EQ(1, atlas.pageCount());

  NullRenderDevice other;
  useRenderDevice(&other);
  EXPECT_EQ(0, atlas.pageCount());
  EXPECT_NE(generation, atlas.generation());
  // The label is not touched in between, so this draw has to notice that its glyphs are gone and
  // fetch them anew.
  draw(label.get());
  ASSERT_EQ(1, atlas.pageCount());
  ASSERT_FALSE(other.draws().empty());
  // The label must draw with the new page, and that texture must exist on the new device.
  EXPECT_EQ(atlas.page(0)->handle(), other.draws().back().texture);
  EXPECT_TRUE(other.textures().count(atlas.page(0)->handle()));
  // The device is a local variable, so the context has to let go of it before it is destroyed.
  useRenderDevice(nullptr);
}

}  // namespace
