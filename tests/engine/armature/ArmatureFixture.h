// The scratch-folder test fixture for armatures: a clean registry and a helper that writes and
// registers a data set.
#pragma once

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Context.h"
#include "engine/armature/ArmatureFiles.h"
#include "engine/render/RenderTestSupport.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace armaturetest {

class ArmatureTest : public rendertest::ScratchTest {
protected:
  void SetUp() override {
    ScratchTest::SetUp();
    // A folder of this process alone, so that runs from other build folders cannot meet it.
    std::filesystem::remove_all(m_dir);
    m_dir += "_" + std::to_string(getpid());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    eng::context().files().setResourceRoot(m_dir.string());
    eng::context().files().purgeCachedEntries();
    eng::context().armatures().removeAll();
  }
  void TearDown() override {
    eng::context().armatures().removeAll();
    ScratchTest::TearDown();
  }

  void writeSheet(const std::string& set, const std::vector<FixtureFrame>& frames, const std::string& texture = "") {
    WriteSheet(m_dir, set, frames, texture);
  }

  // Writes the sheet and the armature file and registers the set.
  bool addDataSet(const std::string& set, const std::vector<FixtureFrame>& frames, const std::string& xml) {
    writeSheet(set, frames);
    writeText(set + ".xml", xml);
    return eng::context().armatures().addArmatureFileInfo(set + ".png", set + ".plist", set + ".xml");
  }
};

}  // namespace armaturetest
