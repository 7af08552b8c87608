// BitmapFont: a BMFont text-format font (.fnt) with its page textures, loaded once per file and kept
// for the process (the glyph rectangles are in page pixels). A missing or malformed file, or a
// missing page, logs one line and gives null. Main thread only.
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

  static BitmapFont* load(const std::string& fntFile);
  // Forgets every loaded font (their page textures go with the device that made them).
  static void purgeAll();

  // Parses the text format; pages are loaded relative to `directory`. False on malformed input.
  bool parse(const std::string& text, const std::string& directory);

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
  std::vector<RefPtr<Texture>> m_pages;
};

}  // namespace eng
