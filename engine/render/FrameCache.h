// FrameCache: sprite frames by name across every loaded sheet. A sheet is a property list with a
// "frames" dictionary (frame name -> frame, offset, rotated, sourceSize, sourceColorRect) and a
// "metadata" dictionary naming its texture (textureFileName, looked up beside the plist first).
// A sheet whose plist or texture is missing logs one line and adds no frames. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FrameCache {
public:
  static FrameCache& instance();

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
  FrameCache() = default;

  std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
  std::set<std::string> m_loadedSheets;
};

}  // namespace eng
