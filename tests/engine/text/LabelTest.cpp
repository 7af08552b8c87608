// Labels with the shipped fonts: size follows text, caching, fallback scripts, wrapping, bitmap fonts.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRasterizer.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class LabelTest : public ::testing::Test {
protected:
  void SetUp() override {
    context().files().setResourceRoot(WP_ASSET_DIR);
    context().files().setSearchPaths({});
    context().files().purgeCachedEntries();
    for (const char* font : {"font_kronika.ttf", "font_fallback_cjk.ttf", "font_fallback_thai.ttf"})
      ASSERT_FALSE(FontLibrary::resolve(font).empty()) << font << " is missing from assets/fonts";
    setLogSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    setLogSink(nullptr);
    context().autoreleasePool().drain();
  }
  int draws(Label* label) {
    device.clearRecord();
    label->visit(renderer, Mat4::IDENTITY, 0);
    renderer.render(640, 960);
    return int(device.draws().size());
  }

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
  EXPECT_FLOAT_EQ(small.height, label->contentSize().height);

  EXPECT_EQ(1, draws(label.get()));
  const uint64_t shapes = TextRasterizer::shapeCount(), rasters = TextRasterizer::rasterCount();
  label->setString("Go further");
  label->setPosition(10, 10);
  EXPECT_EQ(1, draws(label.get()));
  EXPECT_EQ(shapes, TextRasterizer::shapeCount());
  EXPECT_EQ(rasters, TextRasterizer::rasterCount());
  label->setTextColor({255, 0, 0, 255});
  EXPECT_EQ(1, draws(label.get()));
  EXPECT_EQ(shapes, TextRasterizer::shapeCount());
  EXPECT_EQ(rasters + 1, TextRasterizer::rasterCount());

  label->enableOutline({0, 0, 0, 255}, 3);
  EXPECT_FLOAT_EQ(small.height + 6, label->contentSize().height);
  label->setString("");
  EXPECT_EQ(Size(), label->contentSize());
  EXPECT_EQ(0, draws(label.get()));
  EXPECT_TRUE(log.empty());
}

// A design outline divided by the content scale is rarely whole (4 / 0.889 = 4.5): it is drawn at
// its fractional width, not cut to whole pixels.
TEST_F(LabelTest, OutlinesTakeFractionalWidths) {
  auto coverage = [](float width) {
    TextStyle style;
    style.fontFile = "font_kronika.ttf";
    style.fontSize = 32;
    style.outlineWidth = width;
    TextLayout layout;
    Image image;
    EXPECT_TRUE(TextRasterizer::layout("O", style, layout));
    TextRasterizer::rasterize(layout, style, image);
    long sum = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i];
    return sum;
  };
  const long whole4 = coverage(4.0f), half = coverage(4.5f), whole5 = coverage(5.0f);
  EXPECT_GT(half, whole4);
  EXPECT_LT(half, whole5);
}

TEST_F(LabelTest, EveryScriptFindsItsGlyphsThroughTheFallbackChain) {
  FontLibrary& fonts = context().fonts();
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
    ASSERT_TRUE(TextRasterizer::layout(c.text, style, layout)) << c.text;
    ASSERT_FALSE(layout.glyphs.empty()) << c.text;
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
      EXPECT_NE(0u, glyph.index) << c.text;  // no missing-glyph boxes
      EXPECT_EQ(c.face, glyph.face) << c.text;
    }
  }
  // Mixed text switches fonts within one line.
  TextLayout mixed;
  ASSERT_TRUE(TextRasterizer::layout("Score 分数", style, mixed));
  EXPECT_EQ(primary, mixed.glyphs.front().face);
  EXPECT_EQ(cjk, mixed.glyphs.back().face);
}

TEST_F(LabelTest, WrapsAtWidthAndAlignsInItsBox) {
  RefPtr<Label> words = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "one two three four five six", TextHAlignment::Center, 120);
  RefPtr<Label> line = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "one");
  EXPECT_LE(words->contentSize().width, 120);
  EXPECT_GE(words->contentSize().height, line->contentSize().height * 3);
  RefPtr<Label> cjk = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "这是一个没有空格的很长的中文句子", TextHAlignment::Left, 100);
  EXPECT_LE(cjk->contentSize().width, 100);
  EXPECT_GE(cjk->contentSize().height, line->contentSize().height * 3);
  RefPtr<Label> boxed = Label::createWithTTF("Hi", "font_kronika.ttf", 24, {300, 80}, TextHAlignment::Right, TextVAlignment::Bottom);
  EXPECT_EQ(Size(300, 80), boxed->contentSize());
}

TEST_F(LabelTest, BitmapFontLabelMeasuresFromTheFnt) {
  RefPtr<Label> label = Label::createWithBMFont("font_kroika_white_32.fnt", "00");
  ASSERT_TRUE(label->isBitmapFont());
  RefPtr<Label> one = Label::createWithBMFont("font_kroika_white_32.fnt", "0");
  EXPECT_GT(one->contentSize().width, 0);
  EXPECT_FLOAT_EQ(one->contentSize().width * 2, label->contentSize().width);
  EXPECT_FLOAT_EQ(37, label->contentSize().height);  // lineHeight of the font
  EXPECT_EQ(1, draws(label.get()));
  EXPECT_EQ(8, int(device.draws()[0].vertexCount));
  label->setString("0\n0");
  EXPECT_FLOAT_EQ(74, label->contentSize().height);
  EXPECT_TRUE(log.empty());
}

// A bitmap-font label reuses its layout buffers: whatever it showed before, a new text lays out
// exactly as on a fresh label (lines, wraps and quads included).
TEST_F(LabelTest, BitmapFontRelayoutMatchesAFreshLabel) {
  const char* const texts[] = {"1\n22\n333", "7", "10 20 30 40 50 60", "0", "", "12\n3"};
  RefPtr<Label> reused = Label::createWithBMFont("font_kroika_white_32.fnt", "");
  reused->setMaxLineWidth(90);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    reused->setString(text);
    RefPtr<Label> fresh = Label::createWithBMFont("font_kroika_white_32.fnt", text);
    fresh->setMaxLineWidth(90);
    EXPECT_EQ(fresh->contentSize(), reused->contentSize());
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
  ASSERT_EQ(2u, log.size());
  EXPECT_NE(std::string::npos, log[0].find("no_such_font.ttf"));
  EXPECT_NE(std::string::npos, log[1].find("no_such_font.fnt"));
}

TEST_F(LabelTest, SystemFontLabelUsesTheNamedFileOrTheDefault) {
  RefPtr<Label> named = Label::createWithSystemFont("Hello", "font_clearsans.ttf", 30);
  RefPtr<Label> fallback = Label::createWithSystemFont("Hello", "Arial", 30);
  EXPECT_EQ("font_clearsans.ttf", named->ttfConfig().fontFilePath);
  EXPECT_EQ(named->contentSize(), fallback->contentSize());
  EXPECT_TRUE(log.empty());
}

}  // namespace
