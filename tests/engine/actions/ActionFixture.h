// A running scene with one node on the stage, for action tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/runtime/Stage.h"
#include "engine/scene/Scene.h"

namespace eng {

class ActionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    context().stage().runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  void TearDown() override { context().stage().end(); }
  void steps(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) context().stage().step(dt);
  }

  Scene* scene = nullptr;
  Node* node = nullptr;
};

}  // namespace eng
