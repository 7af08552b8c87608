// ArmatureDataManager: the registry of armature data sets. A data set (texture archive, sprite sheet,
// armature file) is loaded once; its armatures are then found by name across every set. A set whose
// texture, sheet or file is missing or refused logs one line and adds nothing. One lives in the engine
// context (context().armatures()). Main thread only.
#pragma once

#include "engine/armature/ArmatureData.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class ArmatureDataManager {
public:
  // True when the set's armatures are available (also when it was registered before).
  bool addArmatureFileInfo(const std::string& texture, const std::string& sheet, const std::string& armatureFile);
  // Null when no registered set has an armature of that name (no log: callers decide).
  const ArmatureData* armatureData(const std::string& name) const;
  // Forgets every set (the frames stay in the frame cache).
  void removeAll();

private:
  std::vector<std::unique_ptr<ArmatureFile>> m_files;
  std::set<std::string> m_loaded;
};

}  // namespace eng
