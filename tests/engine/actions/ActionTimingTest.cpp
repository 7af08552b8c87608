// Exact timing rules: leftover time flows through sequences, instant actions run on the step that
// reaches them, zero-duration interval actions finish on their first step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "ActionFixture.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Drives actions on a node through the stage in steps of fixed length, then checks on which step
// each one acts and how far it has got. The fixture notes the stage's frame count after the base
// setup, so the names that recorded callbacks put in the log carry a step index counted from
// there. A callback that runs in the first step logs index 0, while stepsUntil counts that same
// step as 1. Tests start the actions first, then step, then compare the log or the node's
// transform.
class ActionTiming : public ActionFixture {
 protected:
  void SetUp() override {
    ActionFixture::SetUp();
    firstFrame = context().stage().frameCount();
  }

  // Steps until `done` is true; returns the number of steps taken (or -1 after `limit`).
  template <typename Pred>
  int stepsUntil(float dt, Pred done, int limit = 1000) {
    // The condition is tested after each step, so the count is 1-based: something that happens in
    // the very first step gives 1. The limit makes an action that never fires fail the comparison
    // instead of hanging the test.
    for (int i = 1; i <= limit; ++i) {
      context().stage().step(dt);
      if (done()) return i;
    }
    return -1;
  }

  CallFunc* record(const std::string& name) {
    // The text is built when the action runs, not when it is created, so frame() gives the step
    // that reached it. The name is captured by value because the caller's string may be gone by
    // then.
    return CallFunc::create([this, name] { log.push_back(name + "@" + std::to_string(frame())); });
  }
  int frame() const { return static_cast<int>(context().stage().frameCount() - firstFrame); }

  std::vector<std::string> log;
  uint64_t firstFrame = 0;
};

// The expected step is delay / dt rounded up, but at least 1. A delay of 0.1 with dt 0.03 needs
// 3.33 steps, so it fires on step 4.
struct DelayCase {
  float delay;
  float dt;
  int expectedStep;
};

class DelayCompletes : public ActionTiming, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayCompletes, OnTheStepThatReachesItsDuration) {
  const DelayCase c = GetParam();
  bool fired = false;
  node->runAction(Sequence::create({DelayTime::create(c.delay), CallFunc::create([&] { fired = true; })}));
  EXPECT_EQ(stepsUntil(c.dt, [&] { return fired; }), c.expectedStep);
  // The callback is the last member, so the sequence must also be taken off the node in the step
  // that fired it, not one step later.
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// 0.416 s at 60 steps a second is 24.96 steps, so 25. The last two rows show the lower bound: a
// zero delay and one shorter than a step both fire on step 1.
INSTANTIATE_TEST_SUITE_P(FixedSteps, DelayCompletes,
                         ::testing::Values(DelayCase{0.2f, 1.0f / 60.0f, 12}, DelayCase{0.2f, 0.05f, 4},
                                           DelayCase{1.0f, 1.0f / 60.0f, 60}, DelayCase{0.416f, 1.0f / 60.0f, 25},
                                           DelayCase{0.1f, 0.03f, 4}, DelayCase{3.5f, 0.05f, 70},
                                           DelayCase{0.0f, 0.05f, 1}, DelayCase{0.01f, 1.0f / 60.0f, 1}));

TEST_F(ActionTiming, SequenceHandsLeftoverTimeToTheNextStep) {
  // 0.05 + 0.05 with dt 0.03: the first delay ends at 0.06 with 0.01 left, which the move gets.
  node->runAction(Sequence::create({DelayTime::create(0.05f), MoveBy::create(0.05f, Vec2(100, 0))}));
  context().stage().step(0.03f);
  EXPECT_FLOAT_EQ(node->position().x, 0.0f);
  context().stage().step(0.03f);
  EXPECT_NEAR(node->position().x, 20.0f, 1e-3);  // 0.01 of 0.05
  // Time is now 0.09, so the move has had 0.04 of its 0.05 s, which is 80 of 100.
  context().stage().step(0.03f);
  EXPECT_NEAR(node->position().x, 80.0f, 1e-3);
  // Time 0.12 is past the total of 0.1, so the move must stop at exactly 100 and not overshoot.
  context().stage().step(0.03f);
  EXPECT_FLOAT_EQ(node->position().x, 100.0f);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, InstantActionsRunOnTheStepThatReachesThem) {
  node->runAction(Sequence::create({record("a"), DelayTime::create(0.1f), record("b"), record("c"),
                                    ScaleTo::create(0.0f, 2.0f), DelayTime::create(0.05f), record("d")}));
  for (int i = 0; i < 6; ++i) context().stage().step(0.05f);
  // The 0.1 s delay ends in the second step, index 1. Both callbacks and the zero-length scale run
  // there without using time, so the 0.05 s delay ends one step later, at index 2.
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@1", "c@1", "d@2"}));
  EXPECT_FLOAT_EQ(node->scale(), 2.0f);
}

TEST_F(ActionTiming, ZeroDurationIntervalActionCompletesOnItsFirstStep) {
  node->runAction(ScaleTo::create(0.0f, 0.5f, 0.25f));
  EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);  // nothing happens before the first step
  context().stage().step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(node->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(node->scaleY(), 0.25f);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ActionStartedDuringAFrameFirstAdvancesOnTheNextFrame) {
  // Started from a timer (scheduler phase) and from an action callback (action phase): both wait.
  node->scheduleOnce([&](float) { node->runAction(MoveBy::create(0.1f, Vec2(10, 0))); }, 0.0f, "go");
  context().stage().step(0.05f);  // timer fires, move is started
  EXPECT_FLOAT_EQ(node->position().x, 0.0f);
  // This is the first step the move takes part in: 0.05 of 0.1 s, half of 10.
  context().stage().step(0.05f);
  EXPECT_NEAR(node->position().x, 5.0f, 1e-4);
  context().stage().step(0.05f);
  EXPECT_FLOAT_EQ(node->position().x, 10.0f);
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestMember) {
  node->runAction(Sequence::create(
      {Spawn::create({MoveBy::create(0.1f, Vec2(10, 0)), RotateBy::create(0.25f, 90.0f), record("x")}),
       record("after")}));
  for (int i = 0; i < 6; ++i) context().stage().step(0.05f);
  // The turn of 0.25 s is the longest member and ends in the fifth step of 0.05, index 4. The move
  // was done in the second step and has to hold its end value until then.
  EXPECT_EQ(log, (std::vector<std::string>{"x@0", "after@4"}));
  EXPECT_FLOAT_EQ(node->position().x, 10.0f);
  EXPECT_FLOAT_EQ(node->rotation(), 90.0f);
}

TEST_F(ActionTiming, RepeatForeverCarriesLeftoverIntoTheNextRound) {
  // Rounds of 0.1 s with dt 0.03: the node's path is the same as one continuous motion.
  node->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(0.05f, Vec2(10, 0)), MoveBy::create(0.05f, Vec2(-10, 0))})));
  std::vector<float> xs;
  for (int i = 0; i < 10; ++i) {
    context().stage().step(0.03f);
    xs.push_back(node->position().x);
  }
  // t = 0.03 0.06 0.09 0.12 0.15 0.18 0.21 0.24 0.27 0.30 (period 0.1, triangle wave of height 10)
  const float expected[] = {6, 8, 2, 4, 10, 4, 2, 8, 6, 0};
  // At 0.12 the second round is 0.02 old, so x is 10 * 0.02 / 0.05 = 4. A round that started from
  // zero time would lag behind this. The tolerance covers rounding in the summed steps.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(xs[static_cast<size_t>(i)], expected[i], 1e-3) << i;
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, RepeatForeverOfAnInstantActionRunsOncePerStep) {
  int calls = 0;
  // An instant action uses up no time, so repeating until the step's time is spent would never
  // end. One run per step is the rule that bounds it.
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  for (int i = 0; i < 5; ++i) context().stage().step(1.0f / 60.0f);
  EXPECT_EQ(calls, 5);
}

TEST_F(ActionTiming, SameScriptGivesTheSameFramesEveryRun) {
  auto run = [&] {
    Node* n = Node::create();
    scene->addChild(n);
    // A leg of 0.66 s is 39.6 steps, so each turn falls inside a step and the carried time affects
    // the result.
    n->runAction(RepeatForever::create(Sequence::create(
        {EaseSineInOut::create(MoveBy::create(0.66f, Vec2(0, 20))),
         EaseSineInOut::create(MoveBy::create(0.66f, Vec2(0, -20)))})));
    std::vector<float> ys;
    for (int i = 0; i < 200; ++i) {
      context().stage().step(1.0f / 60.0f);
      ys.push_back(n->position().y);
    }
    n->removeFromParent();
    return ys;
  };
  // The vectors are compared with exact float equality. Each run uses a new node and removes it
  // afterwards, so the second run differs only in starting later on the same stage.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace eng
