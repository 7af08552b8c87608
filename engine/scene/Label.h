// Label: text on screen. Three kinds: TrueType (font file and size, colour with alpha, outline,
// shadow, alignment in a box; shaped with HarfBuzz over the font fallback chain and drawn as glyph
// quads from the shared glyph atlas: the shadow, then the outline, then the fill, each tinted with
// its colour, cut to the label's box), BMFont (.fnt glyph quads from the font's page textures, sizes
// divided by the content scale factor) and system font (TrueType with a named font file, or the
// default system font). The content size follows the text at once; the quads are made again on the
// next draw after text, font, size or layout changed (a colour change only repaints them), and
// labels drawing from the same page batch with each other. A missing font logs one line and gives
// a label that draws nothing. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/QuadCommand.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

#include <string>
#include <vector>

namespace eng {

class BitmapFont;

// A TrueType font definition.
struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12;
  float outlineSize = 0;  // outline width in pixels, fractions allowed (colour via Label::enableOutline; black by default)

  bool operator==(const TTFConfig&) const = default;
};

class Label : public Node {
public:
  static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                              TextHAlignment hAlign = TextHAlignment::Left, int maxLineWidth = 0);
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                              TextVAlignment vAlign = TextVAlignment::Top);
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlign = TextHAlignment::Left, int maxLineWidth = 0);
  // `font` names a font file, or anything else for the default system font.
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                     TextVAlignment vAlign = TextVAlignment::Top);

  void setString(const std::string& text);
  const std::string& string() const { return m_text; }

  void setTTFConfig(const TTFConfig& config);
  const TTFConfig& ttfConfig() const { return m_config; }
  void setSystemFontSize(float size);
  void setTextColor(const Color4B& color);
  Color4B textColor() const { return m_style.textColor; }
  void enableOutline(const Color4B& color, float width = -1);  // negative: keep the current width
  void enableShadow(const Color4B& color = {0, 0, 0, 128}, const Size& offset = {2, -2}, int blur = 0);
  void disableEffects();

  void setDimensions(float width, float height);
  Size dimensions() const { return {m_style.width, m_style.height}; }
  void setWidth(float width) { setDimensions(width, m_style.height); }
  void setMaxLineWidth(float width);
  void setAlignment(TextHAlignment hAlign);
  void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
  void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, m_style.vAlign); }
  void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(m_style.hAlign, vAlign); }
  TextHAlignment horizontalAlignment() const { return m_style.hAlign; }
  TextVAlignment verticalAlignment() const { return m_style.vAlign; }

  const TextStyle& style() const { return m_style; }
  bool isBitmapFont() const { return m_bitmapFont != nullptr; }

  void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
  Label() = default;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
  static Label* make();
  void relayout();
  void layoutBitmapFont();
  void updateColors();
  void buildGlyphQuads();

  std::string m_text;
  TTFConfig m_config;
  TextStyle m_style;
  BitmapFont* m_bitmapFont = nullptr;

  // TrueType: the glyph quads in drawing order, one run per layer and atlas page. The buffers
  // keep their room from one text to the next.
  enum class Layer : uint8_t { Shadow, Outline, Fill };
  struct GlyphRun {
    Layer layer;
    int page;
    size_t first, count;
    QuadCommand command;
  };
  TextLayout m_layout;
  bool m_hasLayout = false;
  bool m_glyphsDirty = false;
  uint32_t m_atlasGeneration = 0;
  std::vector<Quad> m_glyphQuads;
  std::vector<GlyphRun> m_glyphRuns;

  // BMFont: quads grouped by page.
  struct Page {
    std::vector<Quad> quads;
    QuadCommand command;
  };
  std::vector<Page> m_pages;
};

}  // namespace eng
