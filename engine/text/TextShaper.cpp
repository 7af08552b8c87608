/*
 * Turns a UTF-8 string into positioned glyphs in a padded box. The text is cut at newlines; each
 * paragraph is decoded, split into runs that share a font, shaped by HarfBuzz and then wrapped
 * into lines. Only when all lines are known are the box size, the alignment and the final glyph
 * positions worked out. The stages hand data on through one shared scratch object: glyphs and
 * lines pile up over the paragraphs of a call, while the code point lists are refilled for each
 * paragraph. For that reason a layout must not run inside or alongside another one.
 */
#include "engine/text/TextShaper.h"

#include "engine/text/FontFallback.h"
#include "engine/text/FontLibrary.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Counts layouts that found a font, one per call however many paragraphs the text has.
uint64_t g_shapes = 0;

struct Codepoint {
  uint32_t value;
  // HarfBuzz reports clusters as the same kind of byte offset, which is how a glyph is traced back
  // to its character.
  uint32_t offset;  // byte offset in the paragraph
};

struct ShapedGlyph {
  FontFace* face;
  uint32_t index;
  float advance, xOffset, yOffset;
  bool space;
  bool breakAfter;
};

// Decodes one paragraph (text[0, length)) into `out`, offsets counted from its start.
void decodeUtf8(const char* text, size_t length, std::vector<Codepoint>& out) {
  // A byte that starts no sequence, or whose sequence would run past the end, becomes U+FFFD and
  // uses up one byte, so the loop advances on malformed input too. For example E2 82 AC gives 2 <<
  // 12 | 2 << 6 | 2C, which is U+20AC.
  out.clear();
  for (size_t i = 0; i < length;) {
    const uint8_t c = uint8_t(text[i]);
    uint32_t cp = 0xFFFD;
    size_t size = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < length) {
      cp = (c & 0x1Fu) << 6 | (uint8_t(text[i + 1]) & 0x3Fu);
      size = 2;
    } else if ((c >> 4) == 0xE && i + 2 < length) {
      cp = (c & 0x0Fu) << 12 | (uint8_t(text[i + 1]) & 0x3Fu) << 6 | (uint8_t(text[i + 2]) & 0x3Fu);
      size = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < length) {
      cp = (c & 0x07u) << 18 | (uint8_t(text[i + 1]) & 0x3Fu) << 12 |
           (uint8_t(text[i + 2]) & 0x3Fu) << 6 | (uint8_t(text[i + 3]) & 0x3Fu);
      size = 4;
    }
    out.push_back({cp, uint32_t(i)});
    i += size;
  }
}

// Scripts written without spaces: a line may break between any two of their clusters.
bool breaksAnywhere(uint32_t cp) {
  return (cp >= 0x0E00 && cp <= 0x0E7F) ||  // Thai
         (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Characters that must stay in the run of the one before them: spaces, joiners, variation
// selectors and combining marks. Looked up alone, a mark could land in another font and be shaped
// apart from its base.
bool inheritsFont(uint32_t cp) {
  if (cp == ' ' || cp == '\t' || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) return true;
  const hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

struct Line {
  size_t begin, end;  // glyph range
  float width;        // without trailing spaces
};

// Kept between layouts so that a text of a size seen before lays out without allocating.
struct Scratch {
  hb_buffer_t* buffer = hb_buffer_create();
  std::vector<Codepoint> cps;
  std::vector<size_t> faceOf;
  std::vector<ShapedGlyph> glyphs;
  std::vector<Line> lines;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

// Appends the glyphs of one paragraph (text[0, length)) to scratch().glyphs.
void shapeParagraph(const char* text, size_t length, const std::vector<FontFace*>& chain) {
  Scratch& s = scratch();
  std::vector<Codepoint>& cps = s.cps;
  decodeUtf8(text, length, cps);
  if (cps.empty()) return;
  // Index 0 is also the answer for a character that no font has, so it is shaped with the first
  // font of the chain.
  s.faceOf.assign(cps.size(), 0);
  for (size_t i = 0; i < cps.size(); ++i) {
    // The first character has nothing to inherit from and searches the chain even when it is a
    // mark.
    if (i > 0 && inheritsFont(cps[i].value)) {
      s.faceOf[i] = s.faceOf[i - 1];
      continue;
    }
    for (size_t f = 0; f < chain.size(); ++f)
      if (chain[f]->hasGlyph(cps[i].value)) {
        s.faceOf[i] = f;
        break;
      }
  }
  hb_buffer_t* buffer = s.buffer;
  for (size_t start = 0; start < cps.size();) {
    size_t end = start + 1;
    while (end < cps.size() && s.faceOf[end] == s.faceOf[start]) ++end;
    const uint32_t byteStart = cps[start].offset;
    const uint32_t byteEnd = end < cps.size() ? cps[end].offset : uint32_t(length);
    FontFace* face = chain[s.faceOf[start]];
    hb_buffer_clear_contents(buffer);
    // The whole paragraph is passed with the run as a window in it, so HarfBuzz sees the
    // neighbouring text as context and its clusters count from the paragraph start, like
    // Codepoint::offset.
    hb_buffer_add_utf8(buffer, text, int(length), byteStart, int(byteEnd - byteStart));
    // Clearing the buffer also dropped script, direction and language, so they are guessed afresh
    // for each run.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->hbFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned g = 0; g < count; ++g) {
      const auto cpAt = std::lower_bound(cps.begin(), cps.end(), info[g].cluster,
                                         [](const Codepoint& c, uint32_t offset) { return c.offset < offset; });
      const uint32_t cp = cpAt != cps.end() ? cpAt->value : 0;
      // A cluster may produce several glyphs; only its last may allow a break, or a line could end
      // inside a character.
      const bool lastOfCluster = g + 1 == count || info[g + 1].cluster != info[g].cluster;
      const uint32_t nextCp = (cpAt + 1) < cps.end() ? (cpAt + 1)->value : 0;
      // Positions are in 64ths of a pixel: an advance of 640 becomes 10.0. Looking at the next
      // character as well allows a break between a Latin letter and an ideograph that follows it.
      s.glyphs.push_back({face, info[g].codepoint, float(pos[g].x_advance) / 64.0f,
                          float(pos[g].x_offset) / 64.0f, float(pos[g].y_offset) / 64.0f, cp == ' ',
                          lastOfCluster && (cp == ' ' || breaksAnywhere(cp) || breaksAnywhere(nextCp))});
    }
    start = end;
  }
}

// Appends the lines of the glyphs [first, end of scratch().glyphs) to scratch().lines.
void wrapLines(size_t first, float limit) {
  const std::vector<ShapedGlyph>& glyphs = scratch().glyphs;
  std::vector<Line>& lines = scratch().lines;
  const auto widthOf = [&](size_t b, size_t e) {
    while (e > b && glyphs[e - 1].space) --e;
    float w = 0;
    for (size_t i = b; i < e; ++i) w += glyphs[i].advance;
    return w;
  };
  size_t begin = first;
  size_t lastBreak = 0;  // glyph index after the last break opportunity, 0: none
  float x = 0;
  for (size_t i = first; i < glyphs.size(); ++i) {
    x += glyphs[i].advance;
    // A space never triggers a wrap, so trailing spaces may hang over the limit. Requiring i >
    // begin keeps at least one glyph on a line, even one wider than the limit.
    if (limit > 0 && x > limit && !glyphs[i].space && i > begin) {
      // Without a break opportunity the word is cut before glyph i. With "ab cd", advances of 10
      // and a limit of 45, the d reaches 50; lastBreak is 3, so the first line is [0, 3) with
      // width 20 and x restarts at 20 for "cd".
      const size_t cut = lastBreak > begin ? lastBreak : i;
      lines.push_back({begin, cut, widthOf(begin, cut)});
      begin = cut;
      while (begin < glyphs.size() && glyphs[begin].space && begin < i) ++begin;
      x = 0;
      for (size_t k = begin; k <= i; ++k) x += glyphs[k].advance;
      lastBreak = 0;
    }
    if (glyphs[i].breakAfter) lastBreak = i + 1;
  }
  // Runs for an empty paragraph too, so a blank line still takes up its height.
  lines.push_back({begin, glyphs.size(), widthOf(begin, glyphs.size())});
}

struct Padding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Outline room goes on all four sides, shadow room on the side the offset points to, with positive
// y meaning up. An outline of 1.5 with offset (2, -2) and blur 3 gives left 2, right 7, top 2,
// bottom 7.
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

}  // namespace

uint64_t TextShaper::shapeCount() { return g_shapes; }

bool TextShaper::layout(const std::string& utf8, const TextStyle& style, TextLayout& out) {
  out.glyphs.clear();
  out.width = out.height = out.lines = 0;
  const int pixelSize = std::max(1, int(std::lround(style.fontSize)));
  const std::vector<FontFace*>& chain = context().fonts().chain(style.fontFile, pixelSize);
  if (chain.empty()) return false;
  ++g_shapes;

  const Padding pad = paddingFor(style);
  // The style's width includes the padding. If the padding uses it all up, the box counts as unset
  // and maxLineWidth decides; a limit of 0 means no wrapping.
  const float boxWidth = style.width > 0 ? style.width - float(pad.left + pad.right) : 0;
  const float limit = boxWidth > 0 ? boxWidth : style.maxLineWidth;
  Scratch& s = scratch();
  s.glyphs.clear();
  s.lines.clear();
  for (size_t start = 0;;) {
    const size_t newline = utf8.find('\n', start);
    const size_t end = newline == std::string::npos ? utf8.size() : newline;
    const size_t first = s.glyphs.size();
    shapeParagraph(utf8.data() + start, end - start, chain);
    wrapLines(first, limit);
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  const std::vector<ShapedGlyph>& all = s.glyphs;
  const std::vector<Line>& lines = s.lines;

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
  // Text higher than the box starts at the top padding and runs over the bottom, whatever the
  // alignment.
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
      const ShapedGlyph& shaped = all[g];
      // Spaces only move the pen. The y offset is subtracted because HarfBuzz counts it upwards
      // while the baselines here grow downwards.
      if (!shaped.space) out.glyphs.push_back({shaped.face, shaped.index, x + shaped.xOffset, baseline - shaped.yOffset});
      x += shaped.advance;
    }
  }
  out.lines = int(lines.size());
  return true;
}

}  // namespace eng
