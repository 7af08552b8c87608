// Per-frame updates, interval and once timers, pausing, and changes made from callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

namespace eng {
namespace {

// A scheduler is driven by hand with chosen frame times, and counters or a list of calls show what
// fired on which step. Entries belong to a target's address, and timers also to a name, so the
// tests need distinct addresses but never look at what the targets hold. Callbacks add and remove
// entries while update() is running, and the tests fix when such changes take effect. Each test
// has its own scheduler, so no clean-up is needed.
class SchedulerTest : public ::testing::Test {
 protected:
  // Steps until the callback has fired `times` times; returns the step count (-1 after a limit).
  int stepsToFire(float dt, const int& fired, int times) {
    // The result counts only the steps of this call, starting at 1, while times is compared with
    // the running total in fired. The cap turns a timer that never fires into -1 instead of an
    // endless loop.
    for (int i = 1; i <= 10000; ++i) {
      scheduler.update(dt);
      if (fired >= times) return i;
    }
    return -1;
  }

  Scheduler scheduler;
  int targetA = 0, targetB = 0;  // addresses used as targets
  std::vector<std::string> calls;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrival) {
  scheduler.scheduleUpdate(&targetA, 5, false, [&](float) { calls.push_back("a5"); });
  scheduler.scheduleUpdate(&targetB, -1, false, [&](float) { calls.push_back("b-1"); });
  int c = 0;
  scheduler.scheduleUpdate(&c, 5, false, [&](float) { calls.push_back("c5"); });
  scheduler.update(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b-1", "a5", "c5"}));
}

struct OnceCase {
  float delay;
  float dt;
  int expectedStep;
};

class OnceTimer : public SchedulerTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(OnceTimer, FiresOnTheStepThatReachesItsDelay) {
  int fired = 0;
  scheduler.scheduleOnce([&](float) { ++fired; }, &targetA, GetParam().delay, false, "once");
  EXPECT_EQ(stepsToFire(GetParam().dt, fired, 1), GetParam().expectedStep);
  // Twenty more steps show that the timer does not fire again. Its key must also be gone, so that
  // the name is no longer reported as scheduled.
  for (int i = 0; i < 20; ++i) scheduler.update(GetParam().dt);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(scheduler.isScheduled("once", &targetA));
}

// The expected step is the delay divided by dt, rounded up and at least 1: 0.1 / 0.03 is 3.33 and
// gives step 4, and a delay of 0 gives step 1. Where the division is even, as in 0.15 / 0.05,
// float rounding in the summed time must not cost an extra step.
INSTANTIATE_TEST_SUITE_P(FixedSteps, OnceTimer,
                         ::testing::Values(OnceCase{0.0f, 1.0f / 60.0f, 1}, OnceCase{0.2f, 1.0f / 60.0f, 12},
                                           OnceCase{0.2f, 0.05f, 4}, OnceCase{4.0f, 1.0f / 60.0f, 240},
                                           OnceCase{0.15f, 0.05f, 3}, OnceCase{0.1f, 0.03f, 4}));

TEST_F(SchedulerTest, IntervalTimerFiresOnItsBeatAndCatchesUpAfterALongFrame) {
  int fired = 0;
  std::vector<float> times;
  scheduler.schedule([&](float t) { ++fired; times.push_back(t); }, &targetA, 1.0f / 30.0f,
                     Scheduler::kRepeatForever, 0.0f, false, "count");
  for (int i = 0; i < 6; ++i) scheduler.update(1.0f / 60.0f);
  EXPECT_EQ(fired, 3);  // every second frame
  scheduler.update(0.1f);  // three more intervals in one frame
  EXPECT_EQ(fired, 6);
  // The callback is given the interval, not the frame time: even in the frame of 0.1 s, each of
  // the three calls receives 1/30.
  for (float t : times) EXPECT_FLOAT_EQ(t, 1.0f / 30.0f);
}

TEST_F(SchedulerTest, RepeatCountDelayAndEveryFrameTimers) {
  int fired = 0;
  // A repeat count of 2 means two calls after the first, three in all. The first call comes when
  // the 0.5 s delay is over (10 steps of 0.05) with no further interval added.
  scheduler.schedule([&](float) { ++fired; }, &targetA, 0.1f, 2, 0.5f, false, "three");
  EXPECT_EQ(stepsToFire(0.05f, fired, 1), 10);  // after the delay
  EXPECT_EQ(stepsToFire(0.05f, fired, 3), 4);   // then twice more, 0.1 s apart
  for (int i = 0; i < 10; ++i) scheduler.update(0.05f);
  EXPECT_EQ(fired, 3);

  std::vector<float> dts;
  // With an interval of 0 the timer fires once in each update and receives that frame's own dt.
  scheduler.schedule([&](float dt) { dts.push_back(dt); }, &targetB, 0.0f, Scheduler::kRepeatForever, 0.0f,
                     false, "frame");
  scheduler.update(0.02f);
  scheduler.update(0.03f);
  EXPECT_EQ(dts, (std::vector<float>{0.02f, 0.03f}));
}

TEST_F(SchedulerTest, PausedTargetsHoldTheirTime) {
  int fired = 0;
  scheduler.scheduleOnce([&](float) { ++fired; }, &targetA, 0.1f, false, "once");
  scheduler.update(0.05f);
  scheduler.pauseTarget(&targetA);
  EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
  for (int i = 0; i < 10; ++i) scheduler.update(0.05f);
  EXPECT_EQ(fired, 0);
  scheduler.resumeTarget(&targetA);
  // 0.05 s were counted before the pause and this step adds the other 0.05 s. The ten paused
  // steps, 0.5 s in all, must have added nothing.
  scheduler.update(0.05f);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, SchedulingFromACallbackStartsOnTheNextFrame) {
  int inner = 0;
  scheduler.scheduleOnce(
      [&](float) {
        calls.push_back("outer");
        // Neither new entry has a delay, but both have to wait for the next update(). A callback
        // that schedules itself again can therefore not keep one frame going forever.
        scheduler.scheduleOnce([&](float) { ++inner; }, &targetB, 0.0f, false, "inner");
        scheduler.scheduleUpdate(&targetB, 0, false, [&](float) { calls.push_back("update"); });
      },
      &targetA, 0.0f, false, "outer");
  scheduler.update(0.016f);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"outer"});
  scheduler.update(0.016f);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "update"}));
}

TEST_F(SchedulerTest, UnschedulingFromCallbacksIsSafe) {
  int a = 0, b = 0;
  // killer was scheduled before victim and runs first, so victim's timer is gone before its first
  // call and b stays 0.
  scheduler.schedule([&](float) { ++a; scheduler.unscheduleAllForTarget(&targetB); }, &targetA, 0.0f,
                     Scheduler::kRepeatForever, 0.0f, false, "killer");
  scheduler.schedule([&](float) { ++b; }, &targetB, 0.0f, Scheduler::kRepeatForever, 0.0f, false, "victim");
  scheduler.scheduleUpdate(&targetA, 0, false, [&](float) { scheduler.unscheduleUpdate(&targetA); });
  scheduler.update(0.016f);
  scheduler.update(0.016f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(scheduler.hasUpdate(&targetA));
  int targetC = 0;
  // The callback removes its own timer and then still uses its capture b, so the scheduler must
  // keep the function alive until the call returns.
  scheduler.schedule([&](float) { scheduler.unschedule("self", &targetC); ++b; }, &targetC, 0.0f,
                     Scheduler::kRepeatForever, 0.0f, false, "self");
  scheduler.update(0.016f);
  scheduler.update(0.016f);
  EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyReplacesIt) {
  int first = 0, second = 0;
  scheduler.scheduleOnce([&](float) { ++first; }, &targetA, 0.1f, false, "k");
  scheduler.update(0.05f);
  scheduler.scheduleOnce([&](float) { ++second; }, &targetA, 0.1f, false, "k");
  scheduler.update(0.05f);
  // The first timer would have fired by now, after 0.05 + 0.05 s, but the second has only 0.05 s
  // of its 0.1 s.
  EXPECT_EQ(first + second, 0);  // the replacement starts its delay afresh
  scheduler.update(0.05f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, APauseOutlivesTheTargetsEntriesUntilTheTargetIsForgotten) {
  int ticks = 0;
  scheduler.scheduleUpdate(&targetA, 0, false, [&](float) { ++ticks; });
  scheduler.schedule([&](float) { ++ticks; }, &targetA, 0.0f, Scheduler::kRepeatForever, 0.0f, false, "tick");
  scheduler.pauseTarget(&targetA);
  scheduler.update(0.016f);
  EXPECT_EQ(ticks, 0);  // updates and timers alike
  scheduler.unscheduleUpdate(&targetA);
  scheduler.unschedule("tick", &targetA);
  // The pause belongs to the target and not to its entries, so it remains when the last of them is
  // unscheduled one by one. It can also be set before the target has any.
  EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
  scheduler.pauseTarget(&targetB);  // nothing scheduled yet
  EXPECT_TRUE(scheduler.isTargetPaused(&targetB));
  // Unlike the two single removals above, this call makes the scheduler forget the target, and its
  // pause with it.
  scheduler.unscheduleAllForTarget(&targetA);
  EXPECT_FALSE(scheduler.isTargetPaused(&targetA));
  scheduler.resumeTarget(&targetB);
  EXPECT_FALSE(scheduler.isTargetPaused(&targetB));
}

// Enough targets to grow the lookup table several times, at scattered addresses (as heap objects
// are, so that some share a slot), and removals in a spread-out order.
TEST_F(SchedulerTest, ManyTargetsKeepTheirOwnEntriesThroughRemovals) {
  std::vector<char> memory(1 << 20);
  std::vector<size_t> offsets(memory.size() / 8);
  std::iota(offsets.begin(), offsets.end(), size_t{0});
  // The fixed seed gives the same order on every run of a build, so a failure can be repeated.
  // Each offset occurs once, which keeps all 3000 addresses distinct.
  std::shuffle(offsets.begin(), offsets.end(), std::mt19937(7));
  std::vector<char*> targets;
  for (size_t i = 0; i < 3000; ++i) targets.push_back(&memory[offsets[i] * 8]);
  int fired = 0;
  for (char* t : targets) scheduler.scheduleOnce([&](float) { ++fired; }, t, 0.0f, false, "once");
  for (size_t i = 0; i < targets.size(); i += 3) scheduler.unschedule("once", targets[i]);
  for (size_t i = 1; i < targets.size(); i += 7) scheduler.unscheduleAllForTarget(targets[i]);
  for (size_t i = 2; i < targets.size(); i += 5) scheduler.pauseTarget(targets[i]);
  int kept = 0, unpaused = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    // This repeats the conditions of the removal loops: 0, 3, 6 lose their timer in the first and
    // 1, 8, 15 in the second. Index 2 keeps its timer but is paused, so it counts in kept and not
    // in unpaused.
    const bool keeps = i % 3 != 0 && i % 7 != 1;
    EXPECT_EQ(scheduler.isScheduled("once", targets[i]), keeps) << i;
    kept += keeps;
    unpaused += keeps && i % 5 != 2;
  }
  scheduler.update(0.016f);
  EXPECT_EQ(fired, unpaused);
  // The timers that went are made again; scheduling resumes the paused targets.
  int again = 0;
  for (char* t : targets) scheduler.scheduleOnce([&](float) { ++again; }, t, 0.0f, false, "again");
  scheduler.update(0.016f);
  EXPECT_EQ(again, static_cast<int>(targets.size()));
  // The paused timers were held back, not lost. They fire in this second update and bring fired
  // from unpaused up to kept.
  EXPECT_EQ(fired, kept);
}

}  // namespace
}  // namespace eng
