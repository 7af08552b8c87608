// Running, tagging, stopping and pausing actions through nodes.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "ActionFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/actions/ActionManager.h"

namespace eng {
namespace {

class ActionManaging : public ActionFixture {};

TEST_F(ActionManaging, TagsFindAndStopActions) {
  Action* move = MoveBy::create(1.0f, Vec2(100, 0));
  move->setTag(7);
  Action* spin = RotateBy::create(1.0f, 90.0f);
  spin->setTag(8);
  node->runAction(move);
  node->runAction(spin);
  EXPECT_EQ(node->actionByTag(7), move);
  EXPECT_EQ(node->actionByTag(9), nullptr);
  steps(2);
  node->stopActionByTag(7);
  EXPECT_EQ(node->actionByTag(7), nullptr);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  // The position reached so far is kept when the move is stopped; the spin goes on, which shows
  // that only the tagged action was touched.
  const float x = node->position().x;
  steps(2);
  EXPECT_FLOAT_EQ(node->position().x, x);
  EXPECT_GT(node->rotation(), 0.0f);
}

TEST_F(ActionManaging, StopActionFromInsideACallback) {
  Action* move = node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  // The callback stops another action of the same node while that node's actions are being
  // stepped, so the manager must cope with its list changing under it.
  node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { node->stopAction(move); })}));
  steps(10);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_NEAR(node->position().x, 10.0f, 1e-3);  // the move got 0.1 s before it was stopped
}

TEST_F(ActionManaging, PauseHoldsAndResumeContinues) {
  node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
  steps(1);
  node->pause();
  steps(5);
  // One step of 0.05 s is a quarter of the move, hence 25. The five paused steps are not caught up
  // later: the three after resume supply exactly the missing 0.15 s.
  EXPECT_NEAR(node->position().x, 25.0f, 1e-3);
  node->resume();
  steps(3);
  EXPECT_FLOAT_EQ(node->position().x, 100.0f);
}

TEST_F(ActionManaging, NodeOutsideTheSceneHoldsItsActionsUntilItEnters) {
  Node* loose = Node::create();
  loose->retain();  // otherwise the first frame's pool drain frees it
  loose->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
  steps(3);
  EXPECT_FLOAT_EQ(loose->position().x, 0.0f);
  scene->addChild(loose);
  // The scene owns the node from here on, so the reference that kept it alive outside is given
  // back.
  loose->release();
  steps(2);
  EXPECT_FLOAT_EQ(loose->position().x, 10.0f);
}

TEST_F(ActionManaging, RemovingWithoutCleanupKeepsActionsForLater) {
  node->retain();
  node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
  steps(1);
  // Passing false keeps the node's actions, which stay frozen at 25 until it is added again; the
  // node's own reference must last until then.
  node->removeFromParent(false);
  steps(2);
  EXPECT_NEAR(node->position().x, 25.0f, 1e-3);
  scene->addChild(node);
  node->release();
  steps(3);
  EXPECT_FLOAT_EQ(node->position().x, 100.0f);
}

TEST_F(ActionManaging, RunningTheSameActionTwiceIsRefused) {
  Action* move = node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  Node* other = Node::create();
  scene->addChild(other);
  // An action belongs to one node at a time. The second node gets nothing, and the refusal is
  // logged once.
  other->runAction(move);
  setLogSink(nullptr);
  EXPECT_EQ(other->numberOfRunningActions(), 0u);
  EXPECT_EQ(lines, std::vector<std::string>{"ActionManager::addAction: the action is already running"});
}

TEST_F(ActionManaging, AnActionMayFreeANodeWhoseActionsComeLaterInTheFrame) {
  // `node` gets its first action before `victim`, so its actions run first each frame; one of
  // them frees `victim` (the sanitizer run catches any later touch of the freed node).
  node->runAction(MoveBy::create(0.1f, Vec2(1, 0)));
  Node* victim = Node::create();
  scene->addChild(victim);
  victim->runAction(RepeatForever::create(RotateBy::create(1.0f, 10.0f)));
  node->runAction(CallFunc::create([&] { victim->removeFromParent(); }));
  // A new node is also held by the pool until it drains. Without this call the removal would not
  // free the victim, and the test would prove nothing.
  context().autoreleasePool().drain();  // the parent is the victim's only owner
  steps(1);
  EXPECT_EQ(scene->childCount(), 1u);
  // What remains is the 0.1 s move, half done after one step; the callback has finished and the
  // victim's endless spin went with it.
  EXPECT_EQ(context().actionManager().numberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace eng
