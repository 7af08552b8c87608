// GlyphAtlas: the pictures of TrueType glyphs, rendered once and shared by every label. A glyph is
// kept per face (font file and pixel size), glyph index, look (its fill, or its fill grown by an
// outer border of a width in pixels, fractions allowed; box-blurred for soft shadows) and pen
// offset in quarter pixels. Pictures are packed in rows on pages of kPageSize pixels square; a full
// page starts the next one. A page holds coverage in all four channels (white, premultiplied), so
// a label tints its glyphs with the vertex colour and everything drawn from one page batches.
// New glyphs reach the page textures together, on the next upload(). Beyond its page limit the
// atlas empties the page drawn from least recently, never one used this frame, and fills it again.
// clear() drops everything (the render device changed, or the faces went); a label sees either in
// generation() and takes its glyphs again. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class FontFace;

struct AtlasGlyph {
  int page = -1;          // -1: the glyph has no pixels (a space)
  int left = 0, top = 0;  // the picture's top-left corner from the pen, pixels (y up, as FreeType)
  int width = 0, height = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0: the picture's top row
};

class GlyphAtlas {
public:
  static constexpr int kPageSize = 1024;
  static constexpr int kSubpixelSteps = 4;
  static constexpr int kDefaultPageLimit = 4;

  GlyphAtlas() = default;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph's picture with the pen `subpixel` steps (of kSubpixelSteps) right of a whole pixel;
  // rendered on first use; its page counts as used this frame. A glyph FreeType cannot render, or
  // larger than a page, is logged and kept blank. The reference lasts until the next call.
  const AtlasGlyph& glyph(FontFace* face, uint32_t index, float outline, int blur, int subpixel);
  Texture* page(int index) const { return m_pages[size_t(index)].texture.get(); }
  int pageCount() const { return int(m_pages.size()); }
  // The page's pixels as kept on the CPU (RGBA, rows from the top).
  const uint8_t* pagePixels(int index) const { return m_pages[size_t(index)].rgba.data(); }

  // Sends the rows changed since the last upload to the page textures.
  void upload();
  // A new frame starts: pages not used in it may be emptied for new glyphs.
  void beginFrame() { ++m_frame; }
  // A label draws from the page this frame.
  void markDrawn(int page) { m_pages[size_t(page)].lastUsed = m_frame; }
  // The pages the atlas keeps before it empties one (it grows past them only while every page is
  // on screen).
  void setPageLimit(int pages) { m_pageLimit = pages; }
  // Pages emptied for new glyphs so far.
  uint64_t evictionCount() const { return m_evictions; }
  void clear();
  uint32_t generation() const { return m_generation; }
  // Glyph pictures rendered so far (a cached glyph costs none).
  uint64_t renderCount() const { return m_renders; }

private:
  struct Key {
    const FontFace* face;
    uint32_t index;
    int32_t outline;  // 1/64 pixel
    int16_t blur;
    int16_t subpixel;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Page {
    RefPtr<Texture> texture;
    std::vector<uint8_t> rgba;
    int rowTop = 0, rowHeight = 0, rowX = 0;  // the row being filled
    int dirtyTop = 0, dirtyBottom = 0;        // rows not uploaded yet
    uint64_t lastUsed = 0;                    // the frame it was last drawn from or added to
  };

  bool render(const Key& key, AtlasGlyph& out);
  // Finds room for width x height pixels: page index and top-left corner, or false.
  bool allocate(int width, int height, int& page, int& x, int& y);
  // Makes the page to fill: a new one, or the least recently used one emptied.
  bool nextPage();
  bool addPage();
  void evict(int page);

  std::unordered_map<Key, AtlasGlyph, KeyHash> m_glyphs;
  std::vector<Page> m_pages;
  std::vector<uint8_t> m_coverage;  // scratch: one glyph's picture
  std::vector<uint8_t> m_blurred;
  int m_fillPage = -1;  // the page whose rows are being filled
  int m_pageLimit = kDefaultPageLimit;
  uint64_t m_frame = 0;
  uint32_t m_generation = 1;
  uint64_t m_renders = 0;
  uint64_t m_evictions = 0;
};

}  // namespace eng
