/*
 * Ties a FreeType face to a HarfBuzz font, releases both together, and converts FreeType's 1/64
 * pixel metrics to pixels.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace eng {

FontFace::FontFace(FT_Face face, int pixelSize)
    : m_face(face), m_hbFont(hb_ft_font_create_referenced(face)), m_pixelSize(pixelSize) {}

FontFace::~FontFace() {
  hb_font_destroy(m_hbFont);
  FT_Done_Face(m_face);
}

bool FontFace::hasGlyph(uint32_t codepoint) const { return FT_Get_Char_Index(m_face, codepoint) != 0; }

float FontFace::ascender() const { return float(m_face->size->metrics.ascender) / 64.0f; }

// FreeType counts the descender as negative below the baseline, so -320 becomes 5 pixels.
float FontFace::descender() const { return -float(m_face->size->metrics.descender) / 64.0f; }

float FontFace::lineHeight() const { return float(m_face->size->metrics.height) / 64.0f; }

}  // namespace eng
