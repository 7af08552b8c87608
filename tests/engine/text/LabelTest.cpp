// Labels with the shipped fonts: size follows text, caching, glyph quads from the atlas (layers,
// batching, the box cutting them), fallback scripts, wrapping, bitmap fonts.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextShaper.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

// Builds labels against the shipped fonts, draws them on a device that only records, and checks
// sizes, draw calls and quad counts. A node passed to draws() is visited and rendered, and the
// record stays in device until the next draws() clears it, so a test must read device.draws()
// before drawing something else. quadsDrawn() goes through the same path. Atlas and shaping
// counters are reached through shared objects rather than the fixture, so tests compare them with
// an earlier reading. Log lines collect in log, which lets a test demand silence or an exact
// number of messages.
class LabelTest : public ::testing::Test {
protected:
  void SetUp() override {
    context().files().setResourceRoot(WP_ASSET_DIR);
    context().files().setSearchPaths({});
    context().files().purgeCachedEntries();
    // A failed ASSERT returns from SetUp and gtest then skips the test body, so a missing font
    // shows up as this one message instead of many odd size failures.
    for (const char* font : {"font_kronika.ttf", "font_fallback_cjk.ttf", "font_fallback_thai.ttf"})
      ASSERT_FALSE(FontLibrary::resolve(font).empty()) << font << " is missing from assets/fonts";
    // Installed after the font check, so log starts empty for the test body. The lambda captures
    // this, so the sink must not outlive the fixture.
    setLogSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    // Detached before the drain, so anything logged while pooled objects are released no longer
    // reaches log.
    setLogSink(nullptr);
    context().autoreleasePool().drain();
  }
  // Clears the record first, so the result counts this one frame. visit() hands the node's drawing
  // to the renderer and render() passes it on to the device; both are needed before draws() holds
  // anything.
  int draws(Node* node) {
    device.clearRecord();
    node->visit(renderer, Mat4::IDENTITY, 0);
    renderer.render(640, 960);
    return int(device.draws().size());
  }
  // Calls draws() only to fill the record, then adds up all batches. A quad has four vertices, so
  // a single draw of 48 vertices counts as 12 quads.
  int quadsDrawn(Node* node) {
    int quads = 0;
    draws(node);
    for (const NullRenderDevice::Draw& draw : device.draws()) quads += draw.vertexCount / 4;
    return quads;
  }

  // Must stay above renderer: members are initialised in declaration order, and renderer is
  // constructed from device.
  NullRenderDevice device;
  Renderer renderer{device};
  std::vector<std::string> log;
};

TEST_F(LabelTest, ContentSizeFollowsTheTextAndUnchangedTextIsNotRedone) {
  RefPtr<Label> label = Label::createWithTTF({"font_kronika.ttf", 32, 0}, "Go");
  const Size small = label->contentSize();
  EXPECT_GT(small.width, 20);
  EXPECT_GT(small.height, 30);
  label->setString("Go further");
  EXPECT_GT(label->contentSize().width, small.width * 2);
  // The height of a single line comes from the font, not from the letters in it, so more text
  // leaves it unchanged.
  EXPECT_FLOAT_EQ(small.height, label->contentSize().height);

  // This first draw puts the glyphs into the atlas; the counters below are read after it, so later
  // increases can only come from repeated work.
  EXPECT_EQ(1, draws(label.get()));
  const GlyphAtlas& atlas = context().glyphAtlas();
  const uint64_t shapes = TextShaper::shapeCount(), renders = atlas.renderCount();
  label->setString("Go further");
  label->setPosition(10, 10);
  label->setTextColor({255, 0, 0, 255});
  EXPECT_EQ(1, draws(label.get()));
  EXPECT_EQ(shapes, TextShaper::shapeCount());
  EXPECT_EQ(renders, atlas.renderCount());
  // Another label with glyphs already drawn (at the same quarter-pixel pens) renders none again.
  RefPtr<Label> other = Label::createWithTTF({"font_kronika.ttf", 32, 0}, "Go");
  EXPECT_EQ(1, draws(other.get()));
  EXPECT_EQ(renders, atlas.renderCount());

  label->enableOutline({0, 0, 0, 255}, 3);
  EXPECT_FLOAT_EQ(small.height + 6, label->contentSize().height);
  label->setString("");
  // Without text the size is zero in both directions, even though the outline is still enabled and
  // would otherwise add 6.
  EXPECT_EQ(Size(), label->contentSize());
  EXPECT_EQ(0, draws(label.get()));
  EXPECT_TRUE(log.empty());
}

// A design outline divided by the content scale is rarely whole (4 / 0.889 = 4.5): it is drawn at
// its fractional width, not cut to whole pixels.
TEST_F(LabelTest, OutlinesTakeFractionalWidths) {
  GlyphAtlas& atlas = context().glyphAtlas();
  TextStyle style;
  style.fontFile = "font_kronika.ttf";
  style.fontSize = 32;
  TextLayout layout;
  // The layout serves only to get the face and the glyph index of the letter, which the atlas is
  // then asked for directly.
  ASSERT_TRUE(TextShaper::layout("O", style, layout));
  FontFace* face = layout.glyphs.at(0).face;
  const uint32_t o = layout.glyphs[0].index;
  // Sums the alpha of all pixels in the glyph's atlas cell, so a wider outline gives a larger
  // number even when the step is less than a pixel.
  auto coverage = [&](float width) {
    const AtlasGlyph& g = atlas.glyph(face, o, width, 0, 0);
    EXPECT_GE(g.page, 0);
    const uint8_t* pixels = atlas.pagePixels(g.page);
    // u0 and v0 are fractions of the page; multiplied by the page size and rounded, they give the
    // cell's first pixel column and row.
    const int x0 = int(std::lround(g.u0 * GlyphAtlas::kPageSize)), y0 = int(std::lround(g.v0 * GlyphAtlas::kPageSize));
    long sum = 0;
    for (int y = y0; y < y0 + g.height; ++y)
      for (int x = x0; x < x0 + g.width; ++x) sum += pixels[(size_t(y) * GlyphAtlas::kPageSize + size_t(x)) * 4 + 3];
    return sum;
  };
  // A width of 4.5 must land strictly between its neighbours: cut to whole pixels it would equal
  // whole4, rounded up it would equal whole5.
  const long fill = coverage(0), whole4 = coverage(4.0f), half = coverage(4.5f), whole5 = coverage(5.0f);
  EXPECT_GT(whole4, fill);
  EXPECT_GT(half, whole4);
  EXPECT_LT(half, whole5);
}

TEST_F(LabelTest, EveryScriptFindsItsGlyphsThroughTheFallbackChain) {
  FontLibrary& fonts = context().fonts();
  // The faces are compared by pointer below, so the test relies on face() returning the same
  // object that the shaper uses for this file and size.
  FontFace* primary = fonts.face("font_kronika.ttf", 24);
  FontFace* cjk = fonts.face("font_fallback_cjk.ttf", 24);
  FontFace* thai = fonts.face("font_fallback_thai.ttf", 24);
  const struct {
    const char* text;
    FontFace* face;
  } cases[] = {{"Привет", primary}, {"简体中文", cjk},  {"繁體中文", cjk},
               {"日本語かな", cjk},   {"한국어", cjk},     {"ภาษาไทย", thai}};
  TextStyle style;
  style.fontFile = "font_kronika.ttf";
  style.fontSize = 24;
  for (const auto& c : cases) {
    TextLayout layout;
    ASSERT_TRUE(TextShaper::layout(c.text, style, layout)) << c.text;
    ASSERT_FALSE(layout.glyphs.empty()) << c.text;
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
      EXPECT_NE(0u, glyph.index) << c.text;  // no missing-glyph boxes
      EXPECT_EQ(c.face, glyph.face) << c.text;
    }
  }
  // Mixed text switches fonts within one line.
  TextLayout mixed;
  ASSERT_TRUE(TextShaper::layout("Score 分数", style, mixed));
  EXPECT_EQ(primary, mixed.glyphs.front().face);
  EXPECT_EQ(cjk, mixed.glyphs.back().face);
}

TEST_F(LabelTest, WrapsAtWidthAndAlignsInItsBox) {
  RefPtr<Label> words = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "one two three four five six", TextHAlignment::Center, 120);
  RefPtr<Label> line = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "one");
  EXPECT_LE(words->contentSize().width, 120);
  EXPECT_GE(words->contentSize().height, line->contentSize().height * 3);
  // With no spaces to break at, the line must break between characters to stay within 100.
  RefPtr<Label> cjk = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "这是一个没有空格的很长的中文句子", TextHAlignment::Left, 100);
  EXPECT_LE(cjk->contentSize().width, 100);
  EXPECT_GE(cjk->contentSize().height, line->contentSize().height * 3);
  RefPtr<Label> boxed = Label::createWithTTF("Hi", "font_kronika.ttf", 24, {300, 80}, TextHAlignment::Right, TextVAlignment::Bottom);
  // With fixed dimensions the content size is the box itself, however small the text in it.
  EXPECT_EQ(Size(300, 80), boxed->contentSize());
}

// Shadow, outline and fill are layers of quads from one atlas page: a label is one draw call, and
// labels side by side (other sizes, other looks) join it.
TEST_F(LabelTest, LayersAndNeighbouringLabelsDrawInOneCall) {
  RefPtr<Label> plain = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "Best");
  const int glyphs = quadsDrawn(plain.get());
  EXPECT_EQ(4, glyphs);
  RefPtr<Label> styled = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "Best");
  styled->enableOutline({0, 0, 0, 255}, 2.5f);
  styled->enableShadow({0, 0, 0, 196}, {0, -2}, 1);
  EXPECT_EQ(1, draws(styled.get()));
  // Shadow, outline and fill each take one quad per letter: 3 times 4 gives 12.
  EXPECT_EQ(3 * glyphs, quadsDrawn(styled.get()));

  RefPtr<Node> row = Node::create();
  row->addChild(plain.get());
  row->addChild(styled.get());
  // Another font file, another size and two scripts, one of them from a fallback font, still join
  // the same batch.
  row->addChild(Label::createWithTTF({"font_clearsans.ttf", 40, 0}, "Рекорд 分数"));
  EXPECT_EQ(1, draws(row.get()));
  // An opacity or colour change repaints the quads without rendering a glyph.
  const uint64_t renders = context().glyphAtlas().renderCount();
  styled->setOpacity(128);
  styled->setTextColor({255, 0, 0, 255});
  EXPECT_EQ(1, draws(row.get()));
  EXPECT_EQ(renders, context().glyphAtlas().renderCount());
}

// The box cuts the text as the label's picture used to: a line below a fixed height is not drawn.
TEST_F(LabelTest, AFixedBoxCutsTheGlyphsOutsideIt) {
  RefPtr<Label> line = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "A");
  const float lineHeight = line->contentSize().height;
  // The box is exactly one line high, so B falls below it and only the quad of A remains. Doubling
  // the height lets both through; the line break itself adds no quad.
  RefPtr<Label> boxed = Label::createWithTTF("A\nB", "font_kronika.ttf", 24, {100, lineHeight});
  EXPECT_EQ(1, quadsDrawn(boxed.get()));
  boxed->setDimensions(100, 2 * lineHeight);
  EXPECT_EQ(2, quadsDrawn(boxed.get()));
}

TEST_F(LabelTest, BitmapFontLabelMeasuresFromTheFnt) {
  RefPtr<Label> label = Label::createWithBMFont("font_kroika_white_32.fnt", "00");
  ASSERT_TRUE(label->isBitmapFont());
  RefPtr<Label> one = Label::createWithBMFont("font_kroika_white_32.fnt", "0");
  EXPECT_GT(one->contentSize().width, 0);
  EXPECT_FLOAT_EQ(one->contentSize().width * 2, label->contentSize().width);
  EXPECT_FLOAT_EQ(37, label->contentSize().height);  // lineHeight of the font
  EXPECT_EQ(1, draws(label.get()));
  // Two digits of four vertices each.
  EXPECT_EQ(8, int(device.draws()[0].vertexCount));
  label->setString("0\n0");
  // Two lines of 37 each.
  EXPECT_FLOAT_EQ(74, label->contentSize().height);
  EXPECT_TRUE(log.empty());
}

// A bitmap-font label reuses its layout buffers: whatever it showed before, a new text lays out
// exactly as on a fresh label (lines, wraps and quads included).
TEST_F(LabelTest, BitmapFontRelayoutMatchesAFreshLabel) {
  // Long and short texts alternate, so leftovers would show: "7" follows six digits on three
  // lines, and the empty text follows a digit.
  const char* const texts[] = {"1\n22\n333", "7", "10 20 30 40 50 60", "0", "", "12\n3"};
  RefPtr<Label> reused = Label::createWithBMFont("font_kroika_white_32.fnt", "");
  reused->setMaxLineWidth(90);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    reused->setString(text);
    RefPtr<Label> fresh = Label::createWithBMFont("font_kroika_white_32.fnt", text);
    fresh->setMaxLineWidth(90);
    EXPECT_EQ(fresh->contentSize(), reused->contentSize());
    // Both arguments draw on the same device, and each takes its vertex count by value before the
    // other can clear the record. An empty text has no draw to index, so it counts as 0.
    EXPECT_EQ(draws(fresh.get()) > 0 ? device.draws()[0].vertexCount : 0u,
              draws(reused.get()) > 0 ? device.draws()[0].vertexCount : 0u);
  }
}

TEST_F(LabelTest, MissingFontsLogOnceAndGiveEmptyLabels) {
  RefPtr<Label> ttf = Label::createWithTTF({"no_such_font.ttf", 24, 0}, "Hello");
  RefPtr<Label> bitmap = Label::createWithBMFont("no_such_font.fnt", "12");
  ASSERT_TRUE(ttf && bitmap);
  // The fallback fonts still draw the text; the missing file is reported once.
  EXPECT_GT(ttf->contentSize().width, 0);
  EXPECT_EQ(Size(), bitmap->contentSize());
  EXPECT_EQ(0, draws(bitmap.get()));
  Label::createWithTTF({"no_such_font.ttf", 24, 0}, "Again");
  // Three labels but two lines: the second use of the missing TTF adds nothing, and the order
  // follows the creation of the first two labels.
  ASSERT_EQ(2u, log.size());
  EXPECT_NE(std::string::npos, log[0].find("no_such_font.ttf"));
  EXPECT_NE(std::string::npos, log[1].find("no_such_font.fnt"));
}

TEST_F(LabelTest, SystemFontLabelUsesTheNamedFileOrTheDefault) {
  RefPtr<Label> named = Label::createWithSystemFont("Hello", "font_clearsans.ttf", 30);
  RefPtr<Label> fallback = Label::createWithSystemFont("Hello", "Arial", 30);
  EXPECT_EQ("font_clearsans.ttf", named->ttfConfig().fontFilePath);
  // A name without a font file gives the same measure as the clearsans label, and the substitution
  // is not logged.
  EXPECT_EQ(named->contentSize(), fallback->contentSize());
  EXPECT_TRUE(log.empty());
}

}  // namespace
