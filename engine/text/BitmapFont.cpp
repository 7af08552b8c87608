/*
 * Turns the text of a BMFont file into glyph, kerning and page tables and answers lookups from
 * them. Each line is split into a tag and key=value fields, and the number helpers check a field's
 * value before it is stored. parse() runs parseText() first and then loads one texture per page
 * name, so page() gives null while only the text has been read. Parsing adds to the tables already
 * held, so each font file needs a fresh object.
 */
#include "engine/text/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace eng {

namespace {

// key=value pairs of one line; quoted values lose their quotes.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  // The tag ends at the first space, so a line without a space has no fields.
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
      // Steps over the closing quote; when there is none, end passes the line length and the loop
      // stops.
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

using Fields = std::map<std::string, std::string>;

constexpr double kMaxCodePoint = 0x10FFFF;
// A page id sizes the page table, so this limit keeps one line from growing it beyond 65 entries.
constexpr int kMaxPageId = 64;

// A field as a number; a missing field reads 0. False when the text is not a finite number.
bool number(const Fields& f, const char* key, double& out) {
  out = 0;
  auto it = f.find(key);
  if (it == f.end()) return true;
  // strtod takes the leading number and ignores the rest: "12px" gives 12, and text without a
  // number gives 0. "inf", "nan" and an overflowing "1e999" come out as not finite.
  out = std::strtod(it->second.c_str(), nullptr);
  return std::isfinite(out);
}

// A field as a float; false when it is not finite or out of float range.
bool number(const Fields& f, const char* key, float& out) {
  double value;
  // The range is checked on the double, because converting 1e300 to float would be undefined
  // behaviour.
  if (!number(f, key, value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = float(value);
  return true;
}

// A field as an integer in [low, high]; `inRange` tells whether it was. False when not finite.
bool integer(const Fields& f, const char* key, double low, double high, int64_t& out, bool& inRange) {
  double value;
  if (!number(f, key, value)) return false;
  // Compared before the cast for the same reason. A fraction inside the range is cut off, so 3.7
  // becomes 3.
  inRange = value >= low && value <= high;
  out = inRange ? int64_t(value) : 0;
  return true;
}

bool codePoint(const Fields& f, const char* key, uint32_t& out, bool& valid) {
  int64_t value;
  // An id such as -1 returns true with valid false, which lets the caller skip that entry and keep
  // the file.
  if (!integer(f, key, 0, kMaxCodePoint, value, valid)) return false;
  out = uint32_t(value);
  return true;
}

}  // namespace

bool BitmapFont::parse(const std::string& text, const std::string& directory) {
  if (!parseText(text)) return false;
  m_pages.assign(m_pageFiles.size(), nullptr);
  for (size_t id = 0; id < m_pageFiles.size(); ++id)
    if (!(m_pages[id] = context().textures().addImage(directory + m_pageFiles[id]))) return false;
  return true;
}

bool BitmapFont::parseText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  bool common = false;
  std::vector<bool> declared;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string tag = line.substr(0, line.find(' '));
    const Fields f = fields(line);
    if (tag == "common") {
      if (!number(f, "lineHeight", m_lineHeight) || !number(f, "base", m_base)) return false;
      // A missing lineHeight reads 0, so such a file is refused by the check after the loop.
      common = m_lineHeight > 0;
    } else if (tag == "page") {
      const auto file = f.find("file");
      int64_t id;
      bool valid;
      if (file == f.end() || !integer(f, "id", 0, kMaxPageId, id, valid) || !valid) return false;
      // Pages may come in any order: id=2 first makes three slots, and 0 and 1 stay undeclared
      // until their own lines arrive.
      if (m_pageFiles.size() <= size_t(id)) {
        m_pageFiles.resize(size_t(id) + 1);
        declared.resize(size_t(id) + 1);
      }
      m_pageFiles[size_t(id)] = file->second;
      declared[size_t(id)] = true;
    } else if (tag == "char") {
      Glyph g;
      float x, y, width, height;
      int64_t page;
      uint32_t id;
      bool pageValid, idValid;
      if (!number(f, "x", x) || !number(f, "y", y) || !number(f, "width", width) ||
          !number(f, "height", height) || !number(f, "xoffset", g.xOffset) ||
          !number(f, "yoffset", g.yOffset) || !number(f, "xadvance", g.xAdvance) ||
          !integer(f, "page", 0, kMaxPageId, page, pageValid) || !pageValid || !codePoint(f, "id", id, idValid))
        return false;
      g.rect = Rect(x, y, width, height);
      g.page = int(page);
      if (idValid) m_glyphs[id] = g;
    } else if (tag == "kerning") {
      uint32_t first, second;
      bool firstValid, secondValid;
      float amount;
      if (!codePoint(f, "first", first, firstValid) || !codePoint(f, "second", second, secondValid) ||
          !number(f, "amount", amount))
        return false;
      if (firstValid && secondValid) m_kerning[{first, second}] = amount;
    }
  }
  // These checks wait for the whole text, since a char line may come before the page line it
  // refers to.
  if (!common || m_pageFiles.empty()) return false;
  for (bool isDeclared : declared)
    if (!isDeclared) return false;
  for (const auto& [id, g] : m_glyphs)
    if (size_t(g.page) >= m_pageFiles.size()) return false;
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
