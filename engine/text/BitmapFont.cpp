#include "engine/text/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/TextureCache.h"

#include <memory>
#include <sstream>

namespace eng {

namespace {

// key=value pairs of one line; quoted values lose their quotes.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t eq = line.find('=', i);
    if (eq == std::string::npos) break;
    const std::string key = line.substr(i, eq - i);
    size_t end;
    std::string value;
    if (eq + 1 < line.size() && line[eq + 1] == '"') {
      end = line.find('"', eq + 2);
      if (end == std::string::npos) end = line.size();
      value = line.substr(eq + 2, end - eq - 2);
      ++end;
    } else {
      end = line.find(' ', eq + 1);
      if (end == std::string::npos) end = line.size();
      value = line.substr(eq + 1, end - eq - 1);
    }
    out[key] = value;
    i = end;
  }
  return out;
}

float number(const std::map<std::string, std::string>& f, const char* key) {
  auto it = f.find(key);
  return it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

std::map<std::string, std::unique_ptr<BitmapFont>>& loadedFonts() {
  static std::map<std::string, std::unique_ptr<BitmapFont>> fonts;
  return fonts;
}

}  // namespace

BitmapFont* BitmapFont::load(const std::string& fntFile) {
  Files& files = Files::instance();
  std::string path = files.fullPathFor(fntFile);
  if (path.empty()) path = files.fullPathFor("fonts/" + fntFile);
  if (path.empty()) {
    log("Bitmap font not found: %s", fntFile.c_str());
    return nullptr;
  }
  auto& fonts = loadedFonts();
  if (auto it = fonts.find(path); it != fonts.end()) return it->second.get();
  std::string text;
  auto font = std::make_unique<BitmapFont>();
  if (!files.readText(path, text) || !font->parse(text, path.substr(0, path.find_last_of('/') + 1))) {
    log("Bitmap font unusable: %s", fntFile.c_str());
    return nullptr;
  }
  return (fonts[path] = std::move(font)).get();
}

void BitmapFont::purgeAll() { loadedFonts().clear(); }

bool BitmapFont::parse(const std::string& text, const std::string& directory) {
  std::istringstream in(text);
  std::string line;
  bool common = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string tag = line.substr(0, line.find(' '));
    const auto f = fields(line);
    if (tag == "common") {
      m_lineHeight = number(f, "lineHeight");
      m_base = number(f, "base");
      common = m_lineHeight > 0;
    } else if (tag == "page") {
      const auto file = f.find("file");
      const int id = int(number(f, "id"));
      if (file == f.end() || id < 0 || id > 64) return false;
      Texture* texture = TextureCache::instance().addImage(directory + file->second);
      if (!texture) return false;
      if (m_pages.size() <= size_t(id)) m_pages.resize(size_t(id) + 1);
      m_pages[size_t(id)] = texture;
    } else if (tag == "char") {
      Glyph g;
      g.rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
      g.xOffset = number(f, "xoffset");
      g.yOffset = number(f, "yoffset");
      g.xAdvance = number(f, "xadvance");
      g.page = int(number(f, "page"));
      m_glyphs[uint32_t(number(f, "id"))] = g;
    } else if (tag == "kerning") {
      m_kerning[{uint32_t(number(f, "first")), uint32_t(number(f, "second"))}] = number(f, "amount");
    }
  }
  if (!common || m_pages.empty()) return false;
  for (const auto& page : m_pages)
    if (!page) return false;
  for (const auto& [id, g] : m_glyphs)
    if (g.page < 0 || size_t(g.page) >= m_pages.size()) return false;
  return true;
}

const BitmapFont::Glyph* BitmapFont::glyph(uint32_t codepoint) const {
  auto it = m_glyphs.find(codepoint);
  return it == m_glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(uint32_t first, uint32_t second) const {
  auto it = m_kerning.find({first, second});
  return it == m_kerning.end() ? 0.0f : it->second;
}

Texture* BitmapFont::page(int index) const {
  return index >= 0 && size_t(index) < m_pages.size() ? m_pages[size_t(index)].get() : nullptr;
}

}  // namespace eng
