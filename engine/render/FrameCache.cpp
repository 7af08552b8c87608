#include "engine/render/FrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

// "{a,b}" -> two numbers; "{{a,b},{c,d}}" -> four.
bool parseNumbers(const std::string& text, float* out, int count) {
  int found = 0;
  const char* p = text.c_str();
  while (*p && found < count) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      out[found++] = std::strtof(p, &end);
      if (end == p) return false;
      p = end;
    } else {
      ++p;
    }
  }
  return found == count;
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const Value* find(const ValueDict& dict, const char* key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

}  // namespace

FrameCache& FrameCache::instance() {
  static FrameCache cache;
  return cache;
}

bool FrameCache::addSpriteFramesWithFile(const std::string& plist) {
  Files& files = Files::instance();
  const std::string path = files.fullPathFor(plist);
  if (path.empty()) {
    log("Sprite sheet not found: %s", plist.c_str());
    return false;
  }
  if (m_loadedSheets.count(path)) return true;
  const ValueDict dict = files.readPlist(path);
  const Value* frames = find(dict, "frames");
  const Value* metadata = find(dict, "metadata");
  if (!frames || frames->type() != Value::Type::Dict || !metadata) {
    log("Sprite sheet malformed: %s", plist.c_str());
    return false;
  }
  const Value* textureName = find(metadata->asDict(), "textureFileName");
  const std::string name = textureName ? textureName->asString() : std::string();
  std::string texturePath = directoryOf(path) + name;
  if (!name.empty() && !files.exists(texturePath)) texturePath = files.fullPathFor(name);
  if (name.empty() || texturePath.empty()) {
    log("Sprite sheet %s: texture %s not found", plist.c_str(), name.c_str());
    return false;
  }
  Texture* texture = TextureCache::instance().addImage(texturePath);
  if (!texture) return false;  // the texture cache logged why
  for (const auto& [frameName, entry] : frames->asDict()) {
    const ValueDict& f = entry.asDict();
    float rect[4], offset[2] = {0, 0}, source[2] = {0, 0};
    const Value* frame = find(f, "frame");
    if (!frame || !parseNumbers(frame->asString(), rect, 4)) continue;
    if (const Value* v = find(f, "offset")) parseNumbers(v->asString(), offset, 2);
    if (const Value* v = find(f, "sourceSize")) parseNumbers(v->asString(), source, 2);
    const Value* rotated = find(f, "rotated");
    SpriteFrame* sprite = SpriteFrame::create(texture, Rect(rect[0], rect[1], rect[2], rect[3]),
                                              rotated && rotated->asBool(), Vec2(offset[0], offset[1]),
                                              Size(source[0], source[1]));
    m_frames[frameName] = sprite;
  }
  m_loadedSheets.insert(path);
  return true;
}

void FrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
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
  std::sort(names.begin(), names.end());
  return names;
}

void FrameCache::removeUnusedFrames() {
  for (auto it = m_frames.begin(); it != m_frames.end();) {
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
