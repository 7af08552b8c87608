// One frame's order, the frame loop switches and the end of the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/runtime/FrameRenderer.h"
#include "engine/core/KeyboardListener.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Display.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace eng {
namespace {

// Callbacks, the renderer and a node's destructor each append a word to g_order, so the phases of
// a single stage step can be compared as one sequence. The other tests cover the loop switches and
// what end() lets go of. The stage belongs to the shared context, so SetUp empties g_order and
// TearDown takes out the renderer and ends the stage.
std::vector<std::string> g_order;

class RecordingRenderer : public FrameRenderer {
 public:
  void renderFrame(Scene& scene) override {
    g_order.push_back("render");
    rendered = &scene;
  }
  Scene* rendered = nullptr;
};

class Doomed : public Node {
 public:
  static Doomed* create() {
    Doomed* d = new Doomed;
    d->autorelease();
    return d;
  }

 protected:
  ~Doomed() override { g_order.push_back("drain"); }
};

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override { g_order.clear(); }
  void TearDown() override {
    // The stage was given the address of a renderer local to the test body, so that pointer is
    // cleared before the stage is used again.
    context().stage().setFrameRenderer(nullptr);
    context().stage().end();
  }
};

TEST_F(StageTest, StepRunsSchedulerActionsInputRenderAndDrainInThatOrder) {
  Scene* scene = Scene::create();
  Stage& stage = context().stage();
  stage.runWithScene(scene);
  RecordingRenderer renderer;
  stage.setFrameRenderer(&renderer);
  scene->scheduleOnce([](float) { g_order.push_back("scheduler"); }, 0.0f, "s");
  scene->runAction(CallFunc::create([] { g_order.push_back("actions"); }));
  KeyboardListener* keys = KeyboardListener::create();
  keys->onKeyReleased = [](KeyCode key, Event*) {
    if (key == KeyCode::Back) g_order.push_back("input");
  };
  scene->addEventListener(keys);
  // The key is queued, not dispatched, so that it arrives in the input phase of the step.
  // dispatchKey() would record "input" right here, ahead of everything else.
  context().eventDispatcher().queueKey(KeyCode::Back, false);
  // This node is never added to the scene, so only the autorelease pool holds it, and its
  // destructor marks the moment of the drain.
  Doomed::create();
  const uint64_t before = stage.frameCount();
  stage.step(1.0f / 60.0f);
  EXPECT_EQ(g_order, (std::vector<std::string>{"scheduler", "actions", "input", "render", "drain"}));
  EXPECT_EQ(renderer.rendered, scene);
  EXPECT_EQ(stage.frameCount(), before + 1);
}

TEST_F(StageTest, LoopSwitchesAndSettings) {
  Stage& stage = context().stage();
  stage.runWithScene(Scene::create());
  EXPECT_TRUE(stage.isAnimating());
  stage.stopAnimation();
  EXPECT_FALSE(stage.isAnimating());
  stage.startAnimation();
  EXPECT_TRUE(stage.isAnimating());
  stage.setAnimationInterval(1.0 / 30.0);
  EXPECT_DOUBLE_EQ(stage.animationInterval(), 1.0 / 30.0);
  context().display().setContentScaleFactor(2.0f);
  EXPECT_FLOAT_EQ(context().display().contentScaleFactor(), 2.0f);
  stage.end();
  EXPECT_FALSE(stage.isAnimating());
  EXPECT_EQ(stage.runningScene(), nullptr);
}

TEST_F(StageTest, EndExitsTheSceneAndDropsEverything) {
  Stage& stage = context().stage();
  Scene* scene = Scene::create();
  scene->retain();
  stage.runWithScene(scene);
  // This action never finishes by itself, so the count of 0 below can only come from end().
  scene->runAction(RepeatForever::create(RotateBy::create(1.0f, 10.0f)));
  scene->scheduleUpdate();
  scene->addEventListener(KeyboardListener::create());
  stage.end();
  EXPECT_FALSE(scene->isRunning());
  EXPECT_EQ(context().actionManager().numberOfRunningActions(), 0u);
  EXPECT_FALSE(context().scheduler().hasUpdate(scene));
  EXPECT_EQ(context().eventDispatcher().listenerCount(), 0u);
  // The one reference left is the test's own from retain() above, so nothing else still holds the
  // scene.
  EXPECT_EQ(scene->referenceCount(), 1u);
  scene->release();
}

}  // namespace
}  // namespace eng
