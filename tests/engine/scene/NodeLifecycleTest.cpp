// Enter/exit, clean-up, ownership through the autorelease pool, pause and resume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Kept outside the nodes because their destructors still write to it.
std::vector<std::string> g_events;

// Logs its entering, leaving and destruction under a label and counts its updates, so a test can
// compare the exact order of events.
class Tracked : public Node {
 public:
  static Tracked* create(std::string name) {
    Tracked* t = new Tracked(std::move(name));
    // The pool owns the new node's first reference, so it dies at the next drain unless a parent
    // or a retain holds it.
    t->autorelease();
    return t;
  }
  void onEnter() override {
    // Logged before the base call, which passes the event on to the children, so a parent appears
    // ahead of its children. onExit keeps the same order.
    g_events.push_back("enter " + m_label);
    Node::onEnter();
  }
  void onExit() override {
    g_events.push_back("exit " + m_label);
    Node::onExit();
  }
  void update(float) override { ++updates; }
  int updates = 0;

 protected:
  explicit Tracked(std::string name) : m_label(std::move(name)) {}
  ~Tracked() override { g_events.push_back("free " + m_label); }

 private:
  std::string m_label;
};

class NodeLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the scene starts, as ending the previous test's stage may have logged more
    // events.
    g_events.clear();
    scene = Scene::create();
    context().stage().runWithScene(scene);
  }
  void TearDown() override { context().stage().end(); }
  Scene* scene = nullptr;
};

TEST_F(NodeLifecycle, UnusedNodeIsFreedAtTheEndOfTheFrame) {
  Tracked::create("loose");
  Tracked* kept = Tracked::create("kept");
  // The extra reference outlives the pool's, which the step gives up; afterwards the count is
  // exactly 1.
  kept->retain();
  EXPECT_TRUE(g_events.empty());
  context().stage().step(1.0f / 60.0f);
  EXPECT_EQ(g_events, std::vector<std::string>{"free loose"});
  EXPECT_EQ(kept->referenceCount(), 1u);
  kept->release();
  EXPECT_EQ(g_events.back(), "free kept");
}

TEST_F(NodeLifecycle, EnterAndExitReachTheWholeSubtree) {
  Tracked* a = Tracked::create("a");
  a->addChild(Tracked::create("b"));
  scene->addChild(a);
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(a->children()[0]->isRunning());
  a->removeFromParent();
  context().stage().step(0.0f);
  // The destructor body of a logs before its base part is destroyed, so "free a" comes before
  // "free b".
  EXPECT_EQ(g_events, (std::vector<std::string>{"enter a", "enter b", "exit a", "exit b", "free a", "free b"}));
}

TEST_F(NodeLifecycle, RemovalWithCleanupStopsActionsSchedulesAndListeners) {
  Tracked* t = Tracked::create("t");
  // The first step drains the pool, after which the scene would be the sole owner and removal
  // would destroy the node under test.
  t->retain();
  scene->addChild(t);
  t->scheduleUpdate();
  int ticks = 0;
  // An interval of 0 fires on every step, so one step gives one tick.
  t->schedule([&](float) { ++ticks; }, 0.0f, "tick");
  t->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
  context().stage().step(0.1f);
  EXPECT_EQ(t->updates, 1);
  t->removeFromParent(true);
  EXPECT_EQ(t->numberOfRunningActions(), 0u);
  EXPECT_FALSE(t->isScheduled("tick"));
  scene->addChild(t);  // back in the scene: nothing restarts
  context().stage().step(0.1f);
  EXPECT_EQ(t->updates, 1);
  EXPECT_EQ(ticks, 1);
  t->release();
}

TEST_F(NodeLifecycle, RemovalWithoutCleanupPausesAndReentryResumes) {
  Tracked* t = Tracked::create("t");
  t->retain();
  scene->addChild(t);
  t->scheduleUpdate();
  context().stage().step(0.1f);
  // Without clean-up the update stays registered but paused: the step outside the scene adds
  // nothing, and the one after re-entry brings the count to 2.
  t->removeFromParent(false);
  context().stage().step(0.1f);
  EXPECT_EQ(t->updates, 1);
  scene->addChild(t);
  context().stage().step(0.1f);
  EXPECT_EQ(t->updates, 2);
  t->release();
}

TEST_F(NodeLifecycle, PauseHoldsOnlyThatNode) {
  Tracked* parent = Tracked::create("p");
  Tracked* child = Tracked::create("c");
  parent->addChild(child);
  scene->addChild(parent);
  parent->scheduleUpdate();
  child->scheduleUpdate();
  // Pausing does not spread to children, so the child's counter moves while the parent's stands
  // still.
  parent->pause();
  EXPECT_TRUE(parent->isPaused());
  context().stage().step(0.1f);
  EXPECT_EQ(parent->updates, 0);
  EXPECT_EQ(child->updates, 1);
  parent->resume();
  context().stage().step(0.1f);
  EXPECT_EQ(parent->updates, 1);
}

TEST_F(NodeLifecycle, ReplacingTheSceneExitsAndFreesTheOldOne) {
  scene->addChild(Tracked::create("old"));
  Scene* next = Scene::create();
  next->addChild(Tracked::create("new"));
  context().stage().replaceScene(next);
  context().stage().step(0.0f);
  // The old scene leaves before the new one enters, and is freed only after the change is
  // complete. "enter old" comes first because the scene was already running when the child was
  // added.
  EXPECT_EQ(g_events, (std::vector<std::string>{"enter old", "exit old", "enter new", "free old"}));
  EXPECT_EQ(context().stage().runningScene(), next);
}

}  // namespace
}  // namespace eng
