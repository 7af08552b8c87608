#include "engine/text/GlyphAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

constexpr int kGap = 1;  // empty pixels around each picture, so filtering never reaches a neighbour

struct Coverage {
  int left = 0, top = 0, width = 0, height = 0;  // top-left from the pen, y up
  std::vector<uint8_t> pixels;                    // rows from the top
};

// One glyph's coverage, or that of its outer border `outline` (1/64 pixel) wide; false when
// FreeType refuses it.
bool rasterize(FT_Face face, uint32_t index, int32_t outline, int subpixel, Coverage& out) {
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return false;
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
  // Only outline glyphs can be stroked; others keep their plain picture.
  if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(context().fonts().library(), &stroker) == 0) {
      FT_Stroker_Set(stroker, FT_Fixed(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      // The 0 asks for the outside border and the 1 lets FreeType release the old glyph and put
      // the stroked one in its place.
      FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
      FT_Stroker_Done(stroker);
    }
  }
  // Shifts the glyph right in 1/64 pixel units: step 1 of 4 gives 16, a quarter pixel.
  FT_Vector origin{FT_Pos(subpixel * 64 / GlyphAtlas::kSubpixelSteps), 0};
  // On success the glyph is replaced by its bitmap; on failure the former glyph remains.
  // FT_Done_Glyph below therefore frees whichever one is held.
  const bool rendered = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, 1) == 0;
  if (rendered) {
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    // Stored without row padding, so rows are copied one at a time: the bitmap's pitch may be
    // larger than its width.
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int row = 0; row < out.height; ++row)
      std::copy_n(bitmap.buffer + ptrdiff_t(row) * bitmap.pitch, out.width, out.pixels.begin() + row * out.width);
  }
  FT_Done_Glyph(glyph);
  return rendered;
}

// `into` becomes the union (the larger coverage per pixel) of both, `pad` pixels wider on every side.
void unite(const Coverage& other, int pad, Coverage& into) {
  Coverage sum;
  // An empty coverage has no meaningful corner, so the box is then taken from the other one alone.
  const bool empty = into.width == 0 || into.height == 0;
  const int left = empty ? other.left : std::min(into.left, other.left);
  const int top = empty ? other.top : std::max(into.top, other.top);
  const int right = empty ? other.left + other.width : std::max(into.left + into.width, other.left + other.width);
  const int bottom = empty ? other.top - other.height : std::min(into.top - into.height, other.top - other.height);
  sum.left = left - pad;
  // y points up here, so padding raises the top. With left 2, top 10, size 5 x 8 and pad 3, the
  // result has left -1, top 13, size 11 x 14.
  sum.top = top + pad;
  sum.width = right - left + 2 * pad;
  sum.height = top - bottom + 2 * pad;
  sum.pixels.assign(size_t(sum.width) * size_t(sum.height), 0);
  for (const Coverage* c : {static_cast<const Coverage*>(&into), &other})
    for (int row = 0; row < c->height; ++row)
      for (int col = 0; col < c->width; ++col) {
        uint8_t& dst = sum.pixels[size_t(sum.top - c->top + row) * size_t(sum.width) + size_t(c->left - sum.left + col)];
        dst = std::max(dst, c->pixels[size_t(row) * size_t(c->width) + size_t(col)]);
      }
  into = std::move(sum);
}

void boxBlur(std::vector<uint8_t>& alpha, int width, int height, int radius) {
  std::vector<uint8_t> tmp(alpha.size());
  // The sum is divided by the full window even where the window is cut at the edge, as if zeros
  // lay outside. With radius 1 a lone 255 becomes 85 after the horizontal pass and 28 after the
  // vertical one.
  const int span = 2 * radius + 1;
  for (int pass = 0; pass < 2; ++pass) {
    const bool horizontal = pass == 0;
    const int lines = horizontal ? height : width, length = horizontal ? width : height;
    for (int l = 0; l < lines; ++l) {
      for (int i = 0; i < length; ++i) {
        int sum = 0;
        for (int k = std::max(0, i - radius); k <= std::min(length - 1, i + radius); ++k)
          sum += alpha[horizontal ? size_t(l) * width + k : size_t(k) * width + l];
        tmp[horizontal ? size_t(l) * width + i : size_t(i) * width + l] = uint8_t(sum / span);
      }
    }
    alpha.swap(tmp);
  }
}

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
  // Equal keys hash alike because the same five fields are compared by operator==; a field added
  // to Key has to be considered here too.
  size_t h = std::hash<const void*>()(k.face);
  for (const size_t v : {size_t(k.index), size_t(uint32_t(k.outline)), size_t(k.blur), size_t(k.subpixel)})
    h = h * 1000003u ^ v;
  return h;
}

const AtlasGlyph& GlyphAtlas::glyph(FontFace* face, uint32_t index, float outline, int blur, int subpixel) {
  const Key key{face, index, int32_t(std::lround(std::max(0.0f, outline) * 64)), int16_t(std::clamp(blur, 0, 64)),
                int16_t(std::clamp(subpixel, 0, kSubpixelSteps - 1))};
  auto it = m_glyphs.find(key);
  if (it == m_glyphs.end()) {
    it = m_glyphs.emplace(key, AtlasGlyph{}).first;
    if (!render(key, it->second)) it->second = AtlasGlyph{};
  }
  if (it->second.page >= 0) markDrawn(it->second.page);
  return it->second;
}

bool GlyphAtlas::render(const Key& key, AtlasGlyph& out) {
  ++m_renders;
  FT_Face face = key.face->face();
  Coverage shape;
  if (!rasterize(face, key.index, 0, key.subpixel, shape)) {
    log("Glyph %u of a %d px font cannot be rendered", key.index, key.face->pixelSize());
    return false;
  }
  if (key.outline > 0) {
    Coverage border;
    // The fill is merged into its border; if the border fails, the plain fill is used.
    if (rasterize(face, key.index, key.outline, key.subpixel, border)) unite(border, 0, shape);
  }
  if (shape.width == 0 || shape.height == 0) return true;  // nothing to draw
  if (key.blur > 0) {
    // The empty partner adds no coverage; the call is made for the padding, which gives the blur
    // room to spread.
    unite(Coverage{}, key.blur, shape);
    boxBlur(shape.pixels, shape.width, shape.height, key.blur);
  }
  int page = 0, x = 0, y = 0;
  // The gap is part of the reserved area on both sides, so the largest picture that fits is 1022
  // pixels square.
  if (!allocate(shape.width + 2 * kGap, shape.height + 2 * kGap, page, x, y)) {
    log("Glyph %u of a %d px font is larger than a glyph page", key.index, key.face->pixelSize());
    return false;
  }
  x += kGap;
  y += kGap;
  Page& p = m_pages[size_t(page)];
  for (int row = 0; row < shape.height; ++row) {
    uint8_t* dst = p.rgba.data() + (size_t(y + row) * kPageSize + size_t(x)) * 4;
    const uint8_t* src = shape.pixels.data() + size_t(row) * size_t(shape.width);
    for (int col = 0; col < shape.width; ++col, dst += 4) dst[0] = dst[1] = dst[2] = dst[3] = src[col];
  }
  // An empty range means the page has no pending rows; otherwise the range grows to cover both the
  // old rows and the new.
  if (p.dirtyBottom <= p.dirtyTop) {
    p.dirtyTop = y;
    p.dirtyBottom = y + shape.height;
  } else {
    p.dirtyTop = std::min(p.dirtyTop, y);
    p.dirtyBottom = std::max(p.dirtyBottom, y + shape.height);
  }
  const float size = float(kPageSize);
  out.page = page;
  out.left = shape.left;
  out.top = shape.top;
  out.width = shape.width;
  out.height = shape.height;
  out.u0 = float(x) / size;
  out.v0 = float(y) / size;
  out.u1 = float(x + shape.width) / size;
  out.v1 = float(y + shape.height) / size;
  return true;
}

bool GlyphAtlas::allocate(int width, int height, int& page, int& x, int& y) {
  if (width > kPageSize || height > kPageSize) return false;
  if (m_fillPage < 0 && !nextPage()) return false;
  Page* p = &m_pages[size_t(m_fillPage)];
  if (p->rowX + width > kPageSize) {
    p->rowTop += p->rowHeight;
    p->rowX = p->rowHeight = 0;
  }
  if (p->rowTop + height > kPageSize) {
    if (!nextPage()) return false;
    p = &m_pages[size_t(m_fillPage)];
  }
  page = m_fillPage;
  x = p->rowX;
  y = p->rowTop;
  p->rowX += width;
  p->rowHeight = std::max(p->rowHeight, height);
  return true;
}

bool GlyphAtlas::nextPage() {
  int oldest = -1;
  if (int(m_pages.size()) >= m_pageLimit)
    for (int i = 0; i < int(m_pages.size()); ++i)
      if (m_pages[size_t(i)].lastUsed < m_frame &&
          (oldest < 0 || m_pages[size_t(i)].lastUsed < m_pages[size_t(oldest)].lastUsed))
        oldest = i;
  if (oldest < 0) return addPage();
  evict(oldest);
  m_fillPage = oldest;
  return true;
}

void GlyphAtlas::evict(int page) {
  std::erase_if(m_glyphs, [page](const auto& entry) { return entry.second.page == page; });
  Page& p = m_pages[size_t(page)];
  std::fill(p.rgba.begin(), p.rgba.end(), 0);
  p.rowTop = p.rowHeight = p.rowX = 0;
  // The whole page goes up again, so that no old picture is left in the gaps around the new ones.
  p.dirtyTop = 0;
  p.dirtyBottom = kPageSize;
  p.lastUsed = m_frame;
  ++m_evictions;
  ++m_generation;
}

bool GlyphAtlas::addPage() {
  Image image;
  image.width = image.height = kPageSize;
  image.premultiplied = true;
  image.rgba.assign(size_t(kPageSize) * kPageSize * 4, 0);
  Texture* texture = Texture::create(image);
  if (!texture) return false;
  m_pages.push_back({texture, std::move(image.rgba)});
  m_pages.back().lastUsed = m_frame;
  m_fillPage = int(m_pages.size()) - 1;
  return true;
}

void GlyphAtlas::upload() {
  for (Page& p : m_pages) {
    if (p.dirtyBottom <= p.dirtyTop) continue;
    // Whole rows are sent because they lie contiguously in the CPU copy, so no row stride is
    // needed.
    p.texture->updateRegion(0, p.dirtyTop, kPageSize, p.dirtyBottom - p.dirtyTop,
                            p.rgba.data() + size_t(p.dirtyTop) * kPageSize * 4);
    p.dirtyTop = p.dirtyBottom = 0;
  }
}

void GlyphAtlas::clear() {
  m_glyphs.clear();
  m_pages.clear();
  m_fillPage = -1;
  ++m_generation;
}

}  // namespace eng
