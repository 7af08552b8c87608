/*
 * Holds the process-wide fallback list and system font name, with a counter that lets font chains
 * notice a new list.
 */
#include "engine/text/FontFallback.h"

namespace eng {

namespace {

std::vector<std::string>& fallbackList() {
  static std::vector<std::string> list{"font_fallback_cjk.ttf", "font_fallback_thai.ttf"};
  return list;
}

// Starts above the 0 that a FontLibrary begins with, so its first chain() call takes over the
// current version.
uint32_t g_version = 1;

std::string& systemFontName() {
  static std::string name = "font_clearsans.ttf";
  return name;
}

}  // namespace

const std::vector<std::string>& FontFallback::fonts() { return fallbackList(); }

void FontFallback::setFonts(std::vector<std::string> fonts) {
  fallbackList() = std::move(fonts);
  ++g_version;
}

uint32_t FontFallback::version() { return g_version; }

const std::string& FontFallback::systemFont() { return systemFontName(); }

void FontFallback::setSystemFont(std::string font) { systemFontName() = std::move(font); }

}  // namespace eng
