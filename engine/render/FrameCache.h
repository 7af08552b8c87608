// FrameCache: sprite frames by name across every loaded sheet. A sheet is a property list with a
// "frames" dictionary (frame name -> frame, offset, rotated, sourceSize, sourceColorRect) and a
// "metadata" dictionary naming its texture (textureFileName, looked up beside the plist first).
// A sheet whose plist or texture is missing logs one line and adds no frames; a frame entry without
// four finite numbers in "frame" is skipped. Main thread only (parseSheet is pure and any thread may
// use it).
#pragma once

#include "engine/base/Context.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FrameCache {
public:
  FrameCache() = default;
  // A sheet as its property list describes it, before the texture is loaded (texture pixels).
  struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
  };
  struct Sheet {
    std::string textureName;
    std::vector<SheetFrame> frames;
  };

  // Reads a sheet's property list. False when it has no "frames" dictionary or no "metadata"; the
  // texture name is empty when the metadata names none.
  static bool parseSheet(const ValueDict& plist, Sheet& out);

  // Loads a sheet once; true when its frames are available.
  bool addSpriteFramesWithFile(const std::string& plist);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null (and one log line) when no loaded sheet has the name.
  SpriteFrame* frameByName(const std::string& name) const;
  bool hasFrame(const std::string& name) const { return m_frames.count(name) != 0; }
  // Every frame name in the cache, sorted.
  std::vector<std::string> frameNames() const;
  void removeUnusedFrames();
  void removeAllFrames();

private:
  std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
  std::set<std::string> m_loadedSheets;
};

}  // namespace eng
