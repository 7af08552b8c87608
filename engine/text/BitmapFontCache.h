// BitmapFontCache: the bitmap fonts (.fnt text format) loaded so far, by full path. Fonts are looked
// up through the search paths, then under "fonts/"; a font stays loaded until removeAll(), which
// the context runs when the device that made their page textures goes. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/text/BitmapFont.h"

#include <map>
#include <memory>
#include <string>

namespace eng {

class BitmapFontCache {
public:
  // The font, loading it on first use; null (logged) when missing or malformed.
  BitmapFont* load(const std::string& fntFile);
  // Forgets every loaded font (their page textures go with the device that made them).
  void removeAll() { m_fonts.clear(); }

private:
  std::map<std::string, std::unique_ptr<BitmapFont>> m_fonts;
};

}  // namespace eng
