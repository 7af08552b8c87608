/*
 * Turns a sprite sheet's property list into named sprite frames and hands them out by name.
 * Loading resolves the path, parses the list into a Sheet, finds and loads the texture, and only
 * then fills m_frames, so a failed load changes neither the frames nor m_loadedSheets and can be
 * tried again. m_loadedSheets holds resolved paths and must be cleared whenever frames are
 * dropped, or a later load would return early without restoring them.
 */
#include "engine/render/FrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// "{a,b}" -> two numbers; "{{a,b},{c,d}}" -> four.
bool parseNumbers(const std::string& text, float* out, int count) {
  // Characters that cannot start a number are skipped, so braces and commas need not match:
  // {{2,3},{40,50}} gives 2, 3, 40, 50. Numbers past count are ignored; a lone minus or an
  // overflow to infinity fails. On failure out may be partly written.
  int found = 0;
  const char* p = text.c_str();
  while (*p && found < count) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      out[found++] = std::strtof(p, &end);
      if (end == p || !std::isfinite(out[found - 1])) return false;
      p = end;
    } else {
      ++p;
    }
  }
  return found == count;
}

std::string directoryOf(const std::string& path) {
  // The slash is kept so that a file name can be appended directly: a/b.plist gives a/, and a bare
  // name gives an empty string.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const Value* find(const ValueDict& dict, const char* key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

}  // namespace

bool FrameCache::parseSheet(const ValueDict& plist, Sheet& out) {
  const Value* frames = find(plist, "frames");
  const Value* metadata = find(plist, "metadata");
  if (!frames || frames->type() != Value::Type::Dict || !metadata) return false;
  const Value* textureName = find(metadata->asDict(), "textureFileName");
  out.textureName = textureName ? textureName->asString() : std::string();
  out.frames.clear();
  for (const auto& [frameName, entry] : frames->asDict()) {
    const ValueDict& f = entry.asDict();
    float rect[4], offset[2] = {0, 0}, source[2] = {0, 0};
    const Value* frame = find(f, "frame");
    if (!frame || !parseNumbers(frame->asString(), rect, 4)) continue;
    // A bad value may have left its first number behind, so both are set back to zero.
    if (const Value* v = find(f, "offset"); v && !parseNumbers(v->asString(), offset, 2)) offset[0] = offset[1] = 0;
    if (const Value* v = find(f, "sourceSize"); v && !parseNumbers(v->asString(), source, 2)) source[0] = source[1] = 0;
    const Value* rotated = find(f, "rotated");
    out.frames.push_back({frameName, Rect(rect[0], rect[1], rect[2], rect[3]), rotated && rotated->asBool(),
                          Vec2(offset[0], offset[1]), Size(source[0], source[1])});
  }
  return true;
}

bool FrameCache::addSpriteFramesWithFile(const std::string& plist) {
  Files& files = context().files();
  const std::string path = files.fullPathFor(plist);
  if (path.empty()) {
    log("Sprite sheet not found: %s", plist.c_str());
    return false;
  }
  if (m_loadedSheets.count(path)) return true;
  Sheet sheet;
  if (!parseSheet(files.readPlist(path), sheet)) {
    log("Sprite sheet malformed: %s", plist.c_str());
    return false;
  }
  std::string texturePath = directoryOf(path) + sheet.textureName;
  if (!sheet.textureName.empty() && !files.exists(texturePath)) texturePath = files.fullPathFor(sheet.textureName);
  if (sheet.textureName.empty() || texturePath.empty()) {
    log("Sprite sheet %s: texture %s not found", plist.c_str(), sheet.textureName.c_str());
    return false;
  }
  Texture* texture = context().textures().addImage(texturePath);
  if (!texture) return false;  // the texture cache logged why
  // A name already in the cache, from this sheet or another, now refers to the new frame.
  for (const SheetFrame& f : sheet.frames)
    m_frames[f.name] = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
  m_loadedSheets.insert(path);
  return true;
}

void FrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // Null is refused because removeUnusedFrames dereferences the entries.
  if (frame) m_frames[name] = frame;
}

SpriteFrame* FrameCache::frameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  if (it == m_frames.end()) {
    log("Sprite frame not found: %s", name.c_str());
    return nullptr;
  }
  return it->second.get();
}

std::vector<std::string> FrameCache::frameNames() const {
  std::vector<std::string> names;
  names.reserve(m_frames.size());
  for (const auto& [name, frame] : m_frames) names.push_back(name);
  // The map has no fixed order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

void FrameCache::removeUnusedFrames() {
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    // A count of 1 means the cache's own RefPtr is the sole holder.
    if (it->second->referenceCount() == 1)
      it = m_frames.erase(it);
    else
      ++it;
  }
  m_loadedSheets.clear();
}

void FrameCache::removeAllFrames() {
  m_frames.clear();
  m_loadedSheets.clear();
}

}  // namespace eng
