// A running scene with one node on the stage, for action tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

namespace eng {

class ActionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    Stage::instance().runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  void TearDown() override { Stage::instance().end(); }
  void steps(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) Stage::instance().step(dt);
  }

  Scene* scene = nullptr;
  Node* node = nullptr;
};

}  // namespace eng
