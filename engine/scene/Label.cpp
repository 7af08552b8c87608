#include "engine/scene/Label.h"

#include "engine/core/Display.h"
#include "engine/render/Renderer.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/text/FontFallback.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A glyph picture's quad at x0..x1, y0..y1 (y up), cut to the box 0..width, 0..height with its
// texture coordinates; false when nothing of it is inside.
bool glyphQuad(float x0, float y0, float x1, float y1, const AtlasGlyph& g, float width, float height, Quad& q) {
  const float cx0 = std::max(x0, 0.0f), cx1 = std::min(x1, width);
  const float cy0 = std::max(y0, 0.0f), cy1 = std::min(y1, height);
  // Also guards the divisions below: with x0 == x1 or y0 == y1 the cut range is empty, so u and v
  // are not evaluated.
  if (cx0 >= cx1 || cy0 >= cy1) return false;
  // A quad from x0 = -2 to x1 = 8 is cut at 0, so its left edge takes u two tenths of the way from
  // u0 to u1.
  const auto u = [&](float x) { return g.u0 + (g.u1 - g.u0) * (x - x0) / (x1 - x0); };
  // Node y goes up, so the bottom edge y0 gets v1 and the top edge y1 gets v0.
  const auto v = [&](float y) { return g.v1 + (g.v0 - g.v1) * (y - y0) / (y1 - y0); };
  q.bl = {cx0, cy0, 255, 255, 255, 255, u(cx0), v(cy0)};
  q.br = {cx1, cy0, 255, 255, 255, 255, u(cx1), v(cy0)};
  q.tl = {cx0, cy1, 255, 255, 255, 255, u(cx0), v(cy1)};
  q.tr = {cx1, cy1, 255, 255, 255, 255, u(cx1), v(cy1)};
  return true;
}

}  // namespace

// The label is autoreleased: a caller that keeps it must retain it or add it to a parent.
Label* Label::make() {
  auto* label = new Label();
  label->setAnchorPoint({0.5f, 0.5f});
  label->autorelease();
  return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            int maxLineWidth) {
  Label* label = make();
  // Text and style go in before setTTFConfig, whose relayout then lays out the finished label
  // once.
  label->m_text = text;
  label->m_style.hAlign = hAlign;
  label->m_style.maxLineWidth = float(maxLineWidth);
  label->setTTFConfig(config);
  return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  Label* label = make();
  label->m_text = text;
  label->m_style.width = dimensions.width;
  label->m_style.height = dimensions.height;
  label->m_style.hAlign = hAlign;
  label->m_style.vAlign = vAlign;
  label->setTTFConfig({fontFile, fontSize, 0});
  return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  // A font name that FontLibrary cannot resolve is replaced by the fallback system font.
  const std::string file = FontLibrary::resolve(font).empty() ? FontFallback::systemFont() : font;
  return createWithTTF(text, file, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               int maxLineWidth) {
  Label* label = make();
  label->m_text = text;
  label->m_style.hAlign = hAlign;
  label->m_style.maxLineWidth = float(maxLineWidth);
  // relayout chooses its path by m_bitmapFont, so the font must be set before the call.
  label->m_bitmapFont = context().bitmapFonts().load(fntFile);
  label->relayout();
  return label;
}

void Label::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  relayout();
}

// The layout reads m_style only; m_config keeps the same values so that setSystemFontSize can
// change one and pass the rest on.
void Label::setTTFConfig(const TTFConfig& config) {
  m_config = config;
  m_style.fontFile = config.fontFilePath;
  m_style.fontSize = config.fontSize;
  m_style.outlineWidth = config.outlineSize;
  relayout();
}

void Label::setSystemFontSize(float size) {
  TTFConfig config = m_config;
  config.fontSize = size;
  setTTFConfig(config);
}

void Label::setTextColor(const Color4B& color) {
  if (color == m_style.textColor) return;
  m_style.textColor = color;
  // Glyph quads that are not built yet need nothing here, as buildGlyphQuads ends by colouring
  // them.
  updateColors();
}

void Label::enableOutline(const Color4B& color, float width) {
  m_style.outlineColor = color;
  // A negative width keeps the current outline width. Both copies change together, or a later
  // setSystemFontSize would bring the old width back.
  if (width >= 0) m_config.outlineSize = m_style.outlineWidth = width;
  relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
  m_style.shadow = true;
  m_style.shadowColor = color;
  m_style.shadowOffset = {offset.width, offset.height};
  m_style.shadowBlur = std::max(0, blur);
  relayout();
}

void Label::disableEffects() {
  m_style.shadow = false;
  m_style.outlineWidth = m_config.outlineSize = 0;
  relayout();
}

void Label::setDimensions(float width, float height) {
  // Zero means no fixed size on that axis.
  m_style.width = std::max(0.0f, width);
  m_style.height = std::max(0.0f, height);
  relayout();
}

void Label::setMaxLineWidth(float width) {
  m_style.maxLineWidth = std::max(0.0f, width);
  relayout();
}

void Label::setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, m_style.vAlign); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
  if (hAlign == m_style.hAlign && vAlign == m_style.vAlign) return;
  m_style.hAlign = hAlign;
  m_style.vAlign = vAlign;
  relayout();
}

// On the TextShaper path m_hasLayout stays false until a layout succeeds, which keeps draw from
// using a stale one.
void Label::relayout() {
  if (m_bitmapFont) {
    layoutBitmapFont();
    return;
  }
  m_hasLayout = false;
  m_glyphsDirty = false;
  const bool boxed = m_style.width > 0 || m_style.height > 0;
  if (m_style.fontFile.empty() || (m_text.empty() && !boxed) ||
      !TextShaper::layout(m_text, m_style, m_layout)) {
    // Without a usable layout a boxed label still keeps its box, so a 200 by 50 label with no font
    // file measures 200 by 50.
    setContentSize(boxed ? Size(m_style.width, m_style.height) : Size());
    return;
  }
  m_hasLayout = true;
  m_glyphsDirty = true;
  setContentSize({float(m_layout.width), float(m_layout.height)});
}

void Label::buildGlyphQuads() {
  GlyphAtlas& atlas = context().glyphAtlas();
  m_glyphsDirty = false;
  // Noted before any glyph is requested: if the generation changes during the build, the next draw
  // sees the difference and builds again.
  m_atlasGeneration = atlas.generation();
  m_glyphQuads.clear();
  m_glyphRuns.clear();
  const float width = float(m_layout.width), height = float(m_layout.height);
  const float outline = std::max(0.0f, m_style.outlineWidth);
  // Pens in the layout's pixels (y down); the quads are node space (y up).
  const auto addLayer = [&](Layer layer, float border, int blur, float dx, float dy) {
    for (const TextLayout::Glyph& glyph : m_layout.glyphs) {
      const float x = glyph.x + dx;
      float pen = std::floor(x);
      // The pen is split into a whole pixel and a subpixel step. If there were 4 steps, x = 10.9
      // would give 3.6, rounded to 4, which carries over to pixel 11, step 0.
      int subpixel = int(std::lround((x - pen) * GlyphAtlas::kSubpixelSteps));
      if (subpixel == GlyphAtlas::kSubpixelSteps) {
        pen += 1;
        subpixel = 0;
      }
      const AtlasGlyph& g = atlas.glyph(glyph.face, glyph.index, border, blur, subpixel);
      if (g.page < 0) continue;
      const float x0 = pen + float(g.left);
      // Flips y: with height 40, a glyph at y = 30 and top = 20, the picture's upper edge lies at
      // 40 - (30 - 20) = 30.
      const float y1 = height - (std::round(glyph.y + dy) - float(g.top));
      Quad quad;
      if (!glyphQuad(x0, y1 - float(g.height), x0 + float(g.width), y1, g, width, height, quad)) continue;
      // A run is a stretch of quads with one layer and one page, drawn by one command. It stores
      // an index, not a pointer, because m_glyphQuads may reallocate while it grows.
      if (m_glyphRuns.empty() || m_glyphRuns.back().layer != layer || m_glyphRuns.back().page != g.page)
        m_glyphRuns.push_back({layer, g.page, m_glyphQuads.size(), 0, {}});
      m_glyphQuads.push_back(quad);
      ++m_glyphRuns.back().count;
    }
  };
  // Layers are added back to front: shadow, outline, fill. The shadow uses the outline's border so
  // that it matches the outlined shape, and its y offset is negated for the y-down layout.
  if (m_style.shadow)
    addLayer(Layer::Shadow, outline, m_style.shadowBlur, std::round(m_style.shadowOffset.x),
             std::round(-m_style.shadowOffset.y));
  if (outline > 0) addLayer(Layer::Outline, outline, 0, 0, 0);
  addLayer(Layer::Fill, 0, 0, 0, 0);
  updateColors();
}

// Works in font pixels in two passes: the first breaks the text into lines and measures them, the
// second aligns them in the box and emits quads, dividing by the scale to reach node units.
void Label::layoutBitmapFont() {
  const BitmapFont& font = *m_bitmapFont;
  const float scale = context().display().contentScaleFactor();
  // Pages, lines and the decoded text keep their buffers from one layout to the next, so that a
  // label whose text changes often (a counting score) lays out without allocating.
  m_pages.resize(font.pageCount());
  for (Page& page : m_pages) page.quads.clear();
  // The static buffers are shared by all labels on the thread, so their contents mean nothing
  // after this call.
  static thread_local std::u32string text;
  utf8ToUtf32(m_text, text);

  // Lines of (code point, pen x) in font pixels, wrapped at spaces when a width is set.
  struct Placed {
    char32_t cp;
    float x;
  };
  static thread_local std::vector<std::vector<Placed>> lineBuffers;
  static thread_local std::vector<float> widths;
  size_t lineCount = 0;
  // May reallocate lineBuffers, so references to earlier lines must not be used after it.
  const auto newLine = [&]() -> std::vector<Placed>& {
    if (lineBuffers.size() <= lineCount) lineBuffers.emplace_back();
    lineBuffers[lineCount].clear();
    widths.resize(lineCount + 1);
    widths[lineCount] = 0;
    return lineBuffers[lineCount++];
  };
  newLine();
  // A box width takes precedence over the maximum line width; zero for both turns wrapping off.
  const float limit = (m_style.width > 0 ? m_style.width : m_style.maxLineWidth) * scale;
  float pen = 0;
  char32_t previous = 0;
  for (char32_t cp : text) {
    if (cp == U'\n') {
      newLine();
      pen = 0;
      previous = 0;
      continue;
    }
    const BitmapFont::Glyph* g = font.glyph(cp);
    // Characters missing from the font are dropped here, which is why later lookups of placed
    // glyphs need no null check.
    if (!g) continue;
    pen += font.kerning(previous, cp);
    // A space never starts a wrap and may hang over the limit. A glyph wider than the limit is
    // still placed on an empty line, instead of breaking again.
    if (limit > 0 && pen + g->xAdvance > limit && cp != U' ' && !lineBuffers[lineCount - 1].empty()) {
      auto& line = lineBuffers[lineCount - 1];
      auto space = std::find_if(line.rbegin(), line.rend(), [](const Placed& p) { return p.cp == U' '; });
      std::vector<Placed> moved;
      // Example with advance 10, no kerning and limit 50: in "ab cde" the e would end at 60. The
      // cut is at c (x = 30), so c and d move to 0 and 10, "ab" keeps width 20, and e lands at 20.
      if (space != line.rend()) {
        const auto cut = space.base();  // first glyph after the space
        // When the space is the last glyph nothing moves, and shifting by pen puts the new line's
        // pen at 0.
        const float shift = cut != line.end() ? cut->x : pen;
        for (auto it = cut; it != line.end(); ++it) moved.push_back({it->cp, it->x - shift});
        // Removes the space at the break too, so that it does not count in the line's width.
        line.erase(cut - 1, line.end());
        pen -= shift;
      } else {
        // No space to break at: the word is split before this glyph.
        pen = 0;
      }
      widths[lineCount - 1] = line.empty() ? 0 : line.back().x + font.glyph(line.back().cp)->xAdvance;
      // The old line is shortened and measured first, because newLine raises lineCount and may
      // invalidate `line`.
      newLine() = std::move(moved);
    }
    lineBuffers[lineCount - 1].push_back({cp, pen});
    pen += g->xAdvance;
    widths[lineCount - 1] = pen;
    previous = cp;
  }
  float textWidth = 0;
  for (size_t l = 0; l < lineCount; ++l) textWidth = std::max(textWidth, widths[l]);
  const float boxWidth = m_style.width > 0 ? m_style.width * scale : textWidth;
  const float textHeight = font.lineHeight() * float(lineCount);
  const float boxHeight = m_style.height > 0 ? m_style.height * scale : textHeight;
  // Text taller than the box has no spare height, so it starts at the top and runs over the bottom
  // whatever the alignment.
  const float spareY = std::max(0.0f, boxHeight - textHeight);
  // The y of the first line's top, y up: a box of 100 with 40 of text, centred, gives 100 - 60 / 2
  // = 70.
  const float top = boxHeight - (m_style.vAlign == TextVAlignment::Top      ? 0
                                 : m_style.vAlign == TextVAlignment::Center ? spareY / 2
                                                                            : spareY);
  for (size_t l = 0; l < lineCount; ++l) {
    // May be negative, unlike spareY: a centred line of 120 in a box of 100 starts at -10 and
    // overhangs both sides equally.
    const float spareX = boxWidth - widths[l];
    const float left = m_style.hAlign == TextHAlignment::Left     ? 0
                       : m_style.hAlign == TextHAlignment::Center ? spareX / 2
                                                                  : spareX;
    const float lineTop = top - font.lineHeight() * float(l);
    for (const Placed& p : lineBuffers[l]) {
      const BitmapFont::Glyph* g = font.glyph(p.cp);
      // Glyphs without a picture, such as a typical space, only advance the pen.
      if (g->rect.size.width <= 0 || g->rect.size.height <= 0) continue;
      Texture* page = font.page(g->page);
      const float tw = float(page->pixelsWide()), th = float(page->pixelsHigh());
      const float x0 = (left + p.x + g->xOffset) / scale, x1 = x0 + g->rect.size.width / scale;
      const float y1 = (lineTop - g->yOffset) / scale, y0 = y1 - g->rect.size.height / scale;
      const float u0 = g->rect.minX() / tw, u1 = g->rect.maxX() / tw;
      const float v0 = g->rect.minY() / th, v1 = g->rect.maxY() / th;
      Quad q;
      // White is a placeholder that updateColors overwrites below.
      q.bl = {x0, y0, 255, 255, 255, 255, u0, v1};
      q.br = {x1, y0, 255, 255, 255, 255, u1, v1};
      q.tl = {x0, y1, 255, 255, 255, 255, u0, v0};
      q.tr = {x1, y1, 255, 255, 255, 255, u1, v0};
      m_pages[size_t(g->page)].quads.push_back(q);
    }
  }
  setContentSize({boxWidth / scale, boxHeight / scale});
  updateColors();
}

// Vertex colours are premultiplied: the node's colour and opacity times the text's (or the
// outline's, the shadow's) colour.
void Label::updateColors() {
  const Color3B c = displayedColor();
  const uint8_t opacity = displayedOpacity();
  const auto paint = [&](const Color4B& tint, Quad* quads, size_t count) {
    // Integer steps round down: opacity 128 with tint alpha 255 gives a = 128, and a white node
    // with a text channel of 200 gives 200 * 128 / 255 = 100.
    const uint8_t a = uint8_t(opacity * tint.a / 255);
    const auto channel = [&](uint8_t node, uint8_t text) { return uint8_t(node * text / 255 * a / 255); };
    const uint8_t r = channel(c.r, tint.r), g = channel(c.g, tint.g), b = channel(c.b, tint.b);
    for (Quad* q = quads; q != quads + count; ++q)
      for (QuadVertex* v : {&q->bl, &q->br, &q->tl, &q->tr}) {
        v->r = r;
        v->g = g;
        v->b = b;
        v->a = a;
      }
  };
  // Bitmap quads take the text colour only; outline and shadow colours apply to glyph runs.
  for (Page& page : m_pages) paint(m_style.textColor, page.quads.data(), page.quads.size());
  for (const GlyphRun& run : m_glyphRuns) {
    const Color4B& tint = run.layer == Layer::Shadow    ? m_style.shadowColor
                          : run.layer == Layer::Outline ? m_style.outlineColor
                                                        : m_style.textColor;
    paint(tint, m_glyphQuads.data() + run.first, run.count);
  }
}

void Label::updateDisplayedColor(const Color3B& parentColor) {
  // The base call comes first because updateColors reads the displayed colour it sets.
  Node::updateDisplayedColor(parentColor);
  updateColors();
}

void Label::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  updateColors();
}

void Label::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
  if (m_bitmapFont) {
    for (size_t i = 0; i < m_pages.size(); ++i) {
      Page& page = m_pages[i];
      if (page.quads.empty()) continue;
      Texture* texture = m_bitmapFont->page(int(i));
      page.command.init(globalZOrder(), texture->handle(), ShaderProgram::PositionTextureColor,
                        texture->defaultBlendFunc(), page.quads.data(), int(page.quads.size()), transform);
      renderer.addCommand(&page.command);
    }
    return;
  }
  if (!m_hasLayout || m_layout.glyphs.empty()) return;
  GlyphAtlas& atlas = context().glyphAtlas();
  if (m_glyphsDirty || m_atlasGeneration != atlas.generation()) {
    buildGlyphQuads();
    atlas.upload();  // only building a label's quads renders new glyphs
  }
  for (GlyphRun& run : m_glyphRuns) {
    atlas.markDrawn(run.page);
    run.command.init(globalZOrder(), atlas.page(run.page)->handle(), ShaderProgram::PositionTextureColor,
                     BlendFunc::premultiplied(), m_glyphQuads.data() + run.first, int(run.count), transform);
    renderer.addCommand(&run.command);
  }
}

}  // namespace eng
