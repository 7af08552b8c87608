/*
 * Lays out text and paints it into an image on the CPU. layout() splits the text at newlines,
 * shapes each paragraph into glyphs, wraps them into lines and places the lines in the box;
 * rasterize() takes that result and blends shadow, outline and fill. Both need the same style,
 * since the padding that layout() reserves is where the outline and shadow are painted. FreeType
 * and HarfBuzz faces come from the shared FontLibrary, and one HarfBuzz buffer serves all shaping.
 */
#include "engine/text/TextRasterizer.h"

#include "engine/render/Image.h"
#include "engine/text/FontFallback.h"
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Counts layouts that found a font, not paragraphs or runs.
uint64_t g_shapes = 0;
uint64_t g_rasters = 0;

struct Codepoint {
  uint32_t value;
  uint32_t offset;  // byte offset in the paragraph
};

// One shaped glyph in pixels, with y offsets pointing up. breakAfter marks places where
// wrapLines() may end a line.
struct ShapedGlyph {
  FontFace* face;
  uint32_t index;
  float advance, xOffset, yOffset;
  bool space;
  bool breakAfter;
};

std::vector<Codepoint> decodeUtf8(const std::string& text) {
  std::vector<Codepoint> out;
  for (size_t i = 0; i < text.size();) {
    const uint8_t c = uint8_t(text[i]);
    // A stray or cut-off sequence keeps this replacement character and advances one byte, so
    // decoding goes on with the next byte.
    uint32_t cp = 0xFFFD;
    size_t length = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < text.size()) {
      cp = (c & 0x1Fu) << 6 | (uint8_t(text[i + 1]) & 0x3Fu);
      length = 2;
    } else if ((c >> 4) == 0xE && i + 2 < text.size()) {
      // Example: the bytes E4 B8 AD give 4 << 12 | 0x38 << 6 | 0x2D, which is 0x4E2D.
      cp = (c & 0x0Fu) << 12 | (uint8_t(text[i + 1]) & 0x3Fu) << 6 | (uint8_t(text[i + 2]) & 0x3Fu);
      length = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < text.size()) {
      cp = (c & 0x07u) << 18 | (uint8_t(text[i + 1]) & 0x3Fu) << 12 |
           (uint8_t(text[i + 2]) & 0x3Fu) << 6 | (uint8_t(text[i + 3]) & 0x3Fu);
      length = 4;
    }
    out.push_back({cp, uint32_t(i)});
    i += length;
  }
  return out;
}

// Scripts written without spaces: a line may break between any two of their clusters.
bool breaksAnywhere(uint32_t cp) {
  return (cp >= 0x0E00 && cp <= 0x0E7F) ||  // Thai
         (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// True for characters that stay with the font of the one before them. A mark or joiner in another
// run would be shaped apart from its base, and a space would split a run needlessly.
bool inheritsFont(uint32_t cp) {
  if (cp == ' ' || cp == '\t' || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) return true;
  const hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Created on first use and kept for the whole run. Because it is shared, shaping must stay on one
// thread, and a run's results have to be read before the next run clears them.
hb_buffer_t* sharedBuffer() {
  static hb_buffer_t* buffer = hb_buffer_create();
  return buffer;
}

// Picks a font for each code point, then shapes each stretch of equal font as one run. The chain
// must not be empty, because index 0 is used even when no font has the character; the first font
// then shows its missing-glyph picture.
void shapeParagraph(const std::string& text, const std::vector<FontFace*>& chain,
                    std::vector<ShapedGlyph>& out) {
  out.clear();
  const std::vector<Codepoint> cps = decodeUtf8(text);
  if (cps.empty()) return;
  std::vector<size_t> faceOf(cps.size(), 0);
  for (size_t i = 0; i < cps.size(); ++i) {
    if (i > 0 && inheritsFont(cps[i].value)) {
      faceOf[i] = faceOf[i - 1];
      continue;
    }
    faceOf[i] = 0;
    for (size_t f = 0; f < chain.size(); ++f)
      if (chain[f]->hasGlyph(cps[i].value)) {
        faceOf[i] = f;
        break;
      }
  }
  hb_buffer_t* buffer = sharedBuffer();
  for (size_t start = 0; start < cps.size();) {
    size_t end = start + 1;
    while (end < cps.size() && faceOf[end] == faceOf[start]) ++end;
    const uint32_t byteStart = cps[start].offset;
    const uint32_t byteEnd = end < cps.size() ? cps[end].offset : uint32_t(text.size());
    FontFace* face = chain[faceOf[start]];
    hb_buffer_clear_contents(buffer);
    // The whole paragraph is passed with the run's range, so HarfBuzz sees the neighbouring text
    // as context. Cluster values are then byte offsets in the paragraph, the same unit as
    // Codepoint::offset.
    hb_buffer_add_utf8(buffer, text.data(), int(text.size()), byteStart, int(byteEnd - byteStart));
    // Sets direction, script and language from the run's own characters.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->hbFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned g = 0; g < count; ++g) {
      // Offsets rise through the paragraph, so a binary search finds the character a glyph came
      // from.
      const auto cpAt = std::lower_bound(cps.begin(), cps.end(), info[g].cluster,
                                         [](const Codepoint& c, uint32_t offset) { return c.offset < offset; });
      const uint32_t cp = cpAt != cps.end() ? cpAt->value : 0;
      // Glyphs of one cluster belong together, so a line may break only after the last of them.
      const bool lastOfCluster = g + 1 == count || info[g + 1].cluster != info[g].cluster;
      const uint32_t nextCp = (cpAt + 1) < cps.end() ? (cpAt + 1)->value : 0;
      // Positions come in 1/64 pixel. Looking at the next character too allows a break between a
      // Latin letter and a following ideograph.
      out.push_back({face, info[g].codepoint, float(pos[g].x_advance) / 64.0f,
                     float(pos[g].x_offset) / 64.0f, float(pos[g].y_offset) / 64.0f, cp == ' ',
                     lastOfCluster && (cp == ' ' || breaksAnywhere(cp) || breaksAnywhere(nextCp))});
    }
    start = end;
  }
}

struct Line {
  size_t begin, end;  // glyph range
  float width;        // without trailing spaces
};

// Fills lines greedily and cuts at the last break opportunity, or before the overflowing glyph
// when the line has none. Five glyphs 10 wide, "ab cd", with limit 35: c brings x to 40, the cut
// falls after the space at 3, and the lines are [0,3) with width 20 and [3,5). A limit of 0 turns
// wrapping off.
void wrapLines(const std::vector<ShapedGlyph>& glyphs, float limit, std::vector<Line>& lines) {
  const auto widthOf = [&](size_t b, size_t e) {
    while (e > b && glyphs[e - 1].space) --e;
    float w = 0;
    for (size_t i = b; i < e; ++i) w += glyphs[i].advance;
    return w;
  };
  size_t begin = 0;
  size_t lastBreak = 0;  // glyph index after the last break opportunity, 0: none
  float x = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    x += glyphs[i].advance;
    // A space may hang over the limit, as it is not counted in the line width. Requiring i > begin
    // leaves at least one glyph on each line, even one wider than the limit.
    if (limit > 0 && x > limit && !glyphs[i].space && i > begin) {
      const size_t cut = lastBreak > begin ? lastBreak : i;
      lines.push_back({begin, cut, widthOf(begin, cut)});
      begin = cut;
      while (begin < glyphs.size() && glyphs[begin].space && begin < i) ++begin;
      // Glyphs between the cut and i have moved to the new line, so its width is summed afresh.
      x = 0;
      for (size_t k = begin; k <= i; ++k) x += glyphs[k].advance;
      lastBreak = 0;
    }
    if (glyphs[i].breakAfter) lastBreak = i + 1;
  }
  // Runs for an empty paragraph too, so a blank line still takes up height.
  lines.push_back({begin, glyphs.size(), widthOf(begin, glyphs.size())});
}

struct Padding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Room around the text for outline and shadow. An outline of 1.5 gives 2 on each side; a shadow at
// (3, -2) with blur 4 adds 7 on the right and 6 at the bottom, since the offset's y points up.
Padding paddingFor(const TextStyle& style) {
  Padding p;
  p.left = p.right = p.top = p.bottom = int(std::ceil(std::max(0.0f, style.outlineWidth)));
  if (style.shadow) {
    const int dx = int(std::ceil(std::fabs(style.shadowOffset.x))) + style.shadowBlur;
    const int dy = int(std::ceil(std::fabs(style.shadowOffset.y))) + style.shadowBlur;
    (style.shadowOffset.x >= 0 ? p.right : p.left) += dx;
    (style.shadowOffset.y >= 0 ? p.top : p.bottom) += dy;
  }
  return p;
}

// Renders one glyph's coverage (optionally its outer border of `stroke` pixels) into `canvas`, union.
void blitGlyph(const TextLayout::Glyph& glyph, float stroke, std::vector<uint8_t>& canvas, int width,
               int height) {
  FT_Face face = glyph.face->face();
  if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return;
  FT_Glyph ftGlyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &ftGlyph) != 0) return;
  if (stroke > 0 && ftGlyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(context().fonts().library(), &stroker) == 0) {
      FT_Stroker_Set(stroker, FT_Fixed(std::lround(stroke * 64)), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_StrokeBorder(&ftGlyph, stroker, 0, 1);
      FT_Stroker_Done(stroker);
    }
  }
  // The pen is split into a whole pixel and a fraction that FreeType renders: x 10.25 gives pixel
  // 10 and origin 16. The y fraction is negated because the canvas runs down and FreeType runs up.
  const float px = std::floor(glyph.x), py = std::floor(glyph.y);
  FT_Vector origin{FT_Pos((glyph.x - px) * 64.0f), FT_Pos(-(glyph.y - py) * 64.0f)};
  if (FT_Glyph_To_Bitmap(&ftGlyph, FT_RENDER_MODE_NORMAL, &origin, 1) == 0) {
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(ftGlyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    const int left = int(px) + bitmapGlyph->left;
    const int top = int(py) - bitmapGlyph->top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const int y = top + int(row);
      // Pixels outside the canvas are dropped, which matters when a fixed box is smaller than its
      // text.
      if (y < 0 || y >= height) continue;
      const uint8_t* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const int x = left + int(col);
        if (x < 0 || x >= width) continue;
        uint8_t& dst = canvas[size_t(y) * size_t(width) + size_t(x)];
        // Taking the larger value keeps overlapping glyphs from adding up or wrapping past 255.
        dst = std::max(dst, src[col]);
      }
    }
  }
  FT_Done_Glyph(ftGlyph);
}

// Two passes, along rows and then columns, give a square blur. Pixels beyond the edge count as
// zero, so with radius 1 a row of 255, 0, 0 becomes 85, 85, 0.
void boxBlur(std::vector<uint8_t>& alpha, int width, int height, int radius) {
  if (radius <= 0) return;
  std::vector<uint8_t> tmp(alpha.size());
  const int span = 2 * radius + 1;
  for (int pass = 0; pass < 2; ++pass) {
    const bool horizontal = pass == 0;
    const int lines = horizontal ? height : width, length = horizontal ? width : height;
    for (int l = 0; l < lines; ++l) {
      for (int i = 0; i < length; ++i) {
        int sum = 0;
        for (int k = i - radius; k <= i + radius; ++k) {
          if (k < 0 || k >= length) continue;
          sum += alpha[horizontal ? size_t(l) * width + k : size_t(k) * width + l];
        }
        tmp[horizontal ? size_t(l) * width + i : size_t(i) * width + l] = uint8_t(sum / span);
      }
    }
    alpha.swap(tmp);
  }
}

// Premultiplied "over" of a coloured coverage onto a pixel.
void over(float* dst, const Color4B& color, uint8_t coverage) {
  if (!coverage) return;
  // The colour's alpha scaled by coverage: alpha 128 at coverage 255 gives about 0.5, so half of
  // the pixel below remains.
  const float a = color.a / 255.0f * coverage / 255.0f;
  dst[0] = color.r / 255.0f * a + dst[0] * (1 - a);
  dst[1] = color.g / 255.0f * a + dst[1] * (1 - a);
  dst[2] = color.b / 255.0f * a + dst[2] * (1 - a);
  dst[3] = a + dst[3] * (1 - a);
}

}  // namespace

uint64_t TextRasterizer::shapeCount() { return g_shapes; }
uint64_t TextRasterizer::rasterCount() { return g_rasters; }

bool TextRasterizer::layout(const std::string& utf8, const TextStyle& style, TextLayout& out) {
  out = TextLayout{};
  // Faces exist at whole pixel sizes, so 12.5 becomes 13 and anything smaller than 1 becomes 1.
  const int pixelSize = std::max(1, int(std::lround(style.fontSize)));
  FontLibrary& library = context().fonts();
  std::vector<FontFace*> chain;
  if (FontFace* primary = library.face(style.fontFile, pixelSize)) chain.push_back(primary);
  for (const std::string& fallback : FontFallback::fonts())
    if (FontFace* face = library.face(fallback, pixelSize)) chain.push_back(face);
  if (chain.empty()) return false;
  ++g_shapes;

  const Padding pad = paddingFor(style);
  // The style's width includes the padding. If padding uses it up, boxWidth is not positive and
  // the text is sized as if no width were set, with maxLineWidth as the wrap limit.
  const float boxWidth = style.width > 0 ? style.width - float(pad.left + pad.right) : 0;
  const float limit = boxWidth > 0 ? boxWidth : style.maxLineWidth;
  std::vector<ShapedGlyph> glyphs;
  std::vector<ShapedGlyph> all;
  std::vector<Line> lines;
  // A text with n newlines gives n + 1 paragraphs, so an empty string still makes one line.
  for (size_t start = 0;;) {
    const size_t newline = utf8.find('\n', start);
    const std::string paragraph = utf8.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
    shapeParagraph(paragraph, chain, glyphs);
    std::vector<Line> paragraphLines;
    wrapLines(glyphs, limit, paragraphLines);
    for (Line& line : paragraphLines) {
      // wrapLines() counts from the paragraph's first glyph; adding the glyphs collected so far
      // turns that into an index into all.
      line.begin += all.size();
      line.end += all.size();
      lines.push_back(line);
    }
    all.insert(all.end(), glyphs.begin(), glyphs.end());
    if (newline == std::string::npos) break;
    start = newline + 1;
  }

  // The first font that opened sets the line metrics, even for lines drawn with a fallback font.
  // Rounding them up keeps every baseline on a whole pixel.
  const FontFace* metrics = chain.front();
  const float lineHeight = std::ceil(metrics->lineHeight());
  const float ascender = std::ceil(metrics->ascender());
  float textWidth = 0;
  for (const Line& line : lines) textWidth = std::max(textWidth, line.width);
  const float areaWidth = boxWidth > 0 ? boxWidth : std::ceil(textWidth);
  const float textHeight = lineHeight * float(lines.size());
  out.width = int(areaWidth) + pad.left + pad.right;
  out.height = style.height > 0 ? int(style.height) : int(textHeight) + pad.top + pad.bottom;
  const float areaHeight = float(out.height - pad.top - pad.bottom);
  // Text taller than the box has no spare room and starts at the top padding. With height 100,
  // padding 2 above and below and text 40 high, 56 is spare, so centred text starts at 30.
  const float spare = std::max(0.0f, areaHeight - textHeight);
  const float top = float(pad.top) + (style.vAlign == TextVAlignment::Top      ? 0
                                      : style.vAlign == TextVAlignment::Center ? std::floor(spare / 2)
                                                                               : spare);
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float spareX = areaWidth - line.width;
    float x = float(pad.left) + (style.hAlign == TextHAlignment::Left     ? 0
                                 : style.hAlign == TextHAlignment::Center ? std::floor(spareX / 2)
                                                                          : spareX);
    const float baseline = top + ascender + lineHeight * float(l);
    for (size_t g = line.begin; g < line.end; ++g) {
      const ShapedGlyph& s = all[g];
      // Spaces are left out of the result but still move the pen. The offset is subtracted because
      // HarfBuzz's y points up and the layout's points down.
      if (!s.space) out.glyphs.push_back({s.face, s.index, x + s.xOffset, baseline - s.yOffset});
      x += s.advance;
    }
  }
  out.lines = int(lines.size());
  return true;
}

void TextRasterizer::rasterize(const TextLayout& layout, const TextStyle& style, Image& out) {
  ++g_rasters;
  // Empty text can have zero width, so the image is kept at one pixel or more.
  const int width = std::max(1, layout.width), height = std::max(1, layout.height);
  const size_t pixels = size_t(width) * size_t(height);
  std::vector<uint8_t> fill(pixels, 0);
  for (const TextLayout::Glyph& glyph : layout.glyphs) blitGlyph(glyph, 0, fill, width, height);
  std::vector<uint8_t> outline;
  if (style.outlineWidth > 0) {
    // Starting from the fill keeps the glyph bodies covered beneath the border that is merged in.
    outline = fill;
    for (const TextLayout::Glyph& glyph : layout.glyphs) blitGlyph(glyph, style.outlineWidth, outline, width, height);
  }
  std::vector<uint8_t> shadow;
  if (style.shadow) {
    // The shadow follows the outlined shape when there is one, so it matches what is drawn above
    // it.
    const std::vector<uint8_t>& shape = outline.empty() ? fill : outline;
    shadow.assign(pixels, 0);
    // The offset's y is flipped into the image's downward rows: (3, -2) gives dx 3 and dy 2, so
    // pixel (10, 10) takes its value from (7, 8).
    const int dx = int(std::lround(style.shadowOffset.x)), dy = int(std::lround(-style.shadowOffset.y));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int sx = x - dx, sy = y - dy;
        if (sx >= 0 && sx < width && sy >= 0 && sy < height)
          shadow[size_t(y) * width + x] = shape[size_t(sy) * width + sx];
      }
    boxBlur(shadow, width, height, style.shadowBlur);
  }
  out.width = width;
  out.height = height;
  out.premultiplied = true;
  out.rgba.assign(pixels * 4, 0);
  // The layers go from back to front, each over the result so far. Blending in floats rounds to
  // bytes once, at the end.
  for (size_t i = 0; i < pixels; ++i) {
    float px[4] = {0, 0, 0, 0};
    if (!shadow.empty()) over(px, style.shadowColor, shadow[i]);
    if (!outline.empty()) over(px, style.outlineColor, outline[i]);
    over(px, style.textColor, fill[i]);
    for (int c = 0; c < 4; ++c) out.rgba[i * 4 + c] = uint8_t(std::lround(std::clamp(px[c], 0.0f, 1.0f) * 255.0f));
  }
}

}  // namespace eng
