// FontFace: one FreeType face at one pixel size with its HarfBuzz font; owned by the FontLibrary.
#pragma once

#include <cstdint>

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace eng {

class FontFace {
public:
  FontFace(FT_Face face, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FT_Face face() const { return m_face; }
  hb_font_t* hbFont() const { return m_hbFont; }
  int pixelSize() const { return m_pixelSize; }
  bool hasGlyph(uint32_t codepoint) const;
  float ascender() const;    // pixels above the baseline
  float descender() const;   // pixels below (positive)
  float lineHeight() const;

private:
  FT_Face m_face;
  hb_font_t* m_hbFont;
  int m_pixelSize;
};

}  // namespace eng
