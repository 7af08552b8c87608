// The scratch-folder test fixture for armatures: a clean registry and a helper that writes and
// registers a data set.
#pragma once

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFiles.h"
#include "engine/render/RenderTestSupport.h"

#include <string>
#include <vector>

namespace armaturetest {

class ArmatureTest : public rendertest::ScratchTest {
protected:
  void SetUp() override {
    ScratchTest::SetUp();
    eng::ArmatureDataManager::instance().removeAll();
  }
  void TearDown() override {
    eng::ArmatureDataManager::instance().removeAll();
    ScratchTest::TearDown();
  }

  void writeSheet(const std::string& set, const std::vector<FixtureFrame>& frames, const std::string& texture = "") {
    WriteSheet(m_dir, set, frames, texture);
  }

  // Writes the sheet and the armature file and registers the set.
  bool addDataSet(const std::string& set, const std::vector<FixtureFrame>& frames, const std::string& xml) {
    writeSheet(set, frames);
    writeText(set + ".xml", xml);
    return eng::ArmatureDataManager::instance().addArmatureFileInfo(set + ".png", set + ".plist", set + ".xml");
  }
};

}  // namespace armaturetest
