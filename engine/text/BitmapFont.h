// BitmapFont: a BMFont text-format font (.fnt) with its page textures, loaded once per file by the
// context's BitmapFontCache (the glyph rectangles are in page pixels). A missing or malformed file, or a
// missing page, logs one line and gives null. Font files are outside input: a number that is not
// finite, a page id outside 0..64 or a glyph on a page the file does not declare makes the file
// malformed; a character or kerning pair whose code point is not Unicode is skipped. Main thread
// only.
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class BitmapFont {
public:
  struct Glyph {
    Rect rect;  // in the page, pixels from its top-left
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
  };

  // Parses the text format; pages are loaded relative to `directory`. False on malformed input.
  bool parse(const std::string& text, const std::string& directory);
  // The text alone, pages not loaded yet (pageFiles() names them). False on malformed input.
  bool parseText(const std::string& text);
  // Page file names by page id, as the text gives them.
  const std::vector<std::string>& pageFiles() const { return m_pageFiles; }
  size_t glyphCount() const { return m_glyphs.size(); }

  const Glyph* glyph(uint32_t codepoint) const;
  float kerning(uint32_t first, uint32_t second) const;
  float lineHeight() const { return m_lineHeight; }
  float base() const { return m_base; }
  Texture* page(int index) const;
  size_t pageCount() const { return m_pages.size(); }

private:
  float m_lineHeight = 0;
  float m_base = 0;
  std::unordered_map<uint32_t, Glyph> m_glyphs;
  std::map<std::pair<uint32_t, uint32_t>, float> m_kerning;
  std::vector<std::string> m_pageFiles;
  std::vector<RefPtr<Texture>> m_pages;
};

}  // namespace eng
