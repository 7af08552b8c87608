/*
 * Finds a font file, parses it once and hands out the cached object, which the cache owns.
 * Failures are not stored, so a later call tries again.
 */
#include "engine/text/BitmapFontCache.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace eng {

BitmapFont* BitmapFontCache::load(const std::string& fntFile) {
  Files& files = context().files();
  std::string path = files.fullPathFor(fntFile);
  if (path.empty()) path = files.fullPathFor("fonts/" + fntFile);
  if (path.empty()) {
    log("Bitmap font not found: %s", fntFile.c_str());
    return nullptr;
  }
  if (auto it = m_fonts.find(path); it != m_fonts.end()) return it->second.get();
  std::string text;
  auto font = std::make_unique<BitmapFont>();
  // Pages are looked for beside the font: "fonts/a.fnt" gives "fonts/", and a path without a slash
  // gives "".
  if (!files.readText(path, text) || !font->parse(text, path.substr(0, path.find_last_of('/') + 1))) {
    log("Bitmap font unusable: %s", fntFile.c_str());
    return nullptr;
  }
  return (m_fonts[path] = std::move(font)).get();
}

}  // namespace eng
