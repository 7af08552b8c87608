// What each action kind does to its node, halfway and at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/Actions.h"
#include "ActionFixture.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

class ActionKinds : public ActionFixture {};

// One row of the table below: how to set up the node, which action to run, and what must hold at
// 0.1 s and 0.2 s. The name becomes part of the test's name.
struct KindCase {
  const char* name;
  // May be null when the node's defaults will do. Otherwise it gives a start value that tells
  // kinds apart: from 2, a scale-to of 1 ends at 1, while a scale-by of 0.5 gets there by
  // multiplying.
  std::function<void(Node*)> prepare;
  // A function rather than a ready action, since the table is built before the fixture has started
  // a scene; each run makes its own action.
  std::function<Action*()> make;  // 0.2 s long
  // Linear kinds must be midway between start and end: FadeIn from 55 to 255 is at 155.
  // Whole-number values round up at the half, so FadeOut is at 128 for 127.5, and TintTo takes 255
  // towards 120 to 188 for 187.5.
  std::function<void(Node*)> checkHalf;
  // End values must be exact for most kinds, and rotation is not wrapped: 10 plus a turn of 360
  // reads 370, not 10.
  std::function<void(Node*)> checkEnd;
};

class EachKind : public ActionKinds, public ::testing::WithParamInterface<KindCase> {};

// The default step is 0.05 s, so two steps reach the middle of a 0.2 s action and two more its
// end. The row's actions must all keep that length for the two checks to fit.
TEST_P(EachKind, ChangesItsNodeAsDescribed) {
  const KindCase& c = GetParam();
  if (c.prepare) c.prepare(node);
  node->runAction(c.make());
  steps(2);
  c.checkHalf(node);
  steps(2);
  c.checkEnd(node);
  // A finished action has to leave the node by itself, in the same step that completed it.
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Easing bends the time given to the inner action. At half time sine-out has moved sin 45 degrees
// of the way, about 70.7 of 100, sine-in about 29.3, and sine-in-out exactly half. EaseIn raises
// time to its rate, so rate 2 gives 0.5 * 0.5 = 0.25, or 25. In the eased sequence half time falls
// on the border between the moves: x is done and y has not begun. Hide and Show follow a delay and
// must run in the step that ends it.
const KindCase kKinds[] = {
    {"ScaleTo", [](Node* n) { n->setScale(2.0f); }, [] { return ScaleTo::create(0.2f, 1.0f, 3.0f); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 1.5f); EXPECT_FLOAT_EQ(n->scaleY(), 2.5f); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 1.0f); EXPECT_FLOAT_EQ(n->scaleY(), 3.0f); }},
    {"ScaleBy", [](Node* n) { n->setScale(2.0f, 4.0f); }, [] { return ScaleBy::create(0.2f, 0.5f, 2.0f); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 1.5f); EXPECT_FLOAT_EQ(n->scaleY(), 6.0f); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 1.0f); EXPECT_FLOAT_EQ(n->scaleY(), 8.0f); }},
    {"MoveTo", [](Node* n) { n->setPosition(10, 10); }, [] { return MoveTo::create(0.2f, Vec2(30, -10)); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 20.0f); EXPECT_FLOAT_EQ(n->position().y, 0.0f); },
     [](Node* n) { EXPECT_EQ(n->position(), Vec2(30, -10)); }},
    {"MoveBy", [](Node* n) { n->setPosition(10, 10); }, [] { return MoveBy::create(0.2f, Vec2(20, -40)); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 20.0f); EXPECT_FLOAT_EQ(n->position().y, -10.0f); },
     [](Node* n) { EXPECT_EQ(n->position(), Vec2(30, -30)); }},
    {"JumpBy", nullptr, [] { return JumpBy::create(0.2f, Vec2(40, 0), 10.0f, 1); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 20.0f); EXPECT_FLOAT_EQ(n->position().y, 10.0f); },
     [](Node* n) { EXPECT_EQ(n->position(), Vec2(40, 0)); }},
    {"RotateBy", [](Node* n) { n->setRotation(10.0f); }, [] { return RotateBy::create(0.2f, 360.0f); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 190.0f); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 370.0f); }},
    {"SkewBy", nullptr, [] { return SkewBy::create(0.2f, 10.0f, -20.0f); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->skewX(), 5.0f); EXPECT_FLOAT_EQ(n->skewY(), -10.0f); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->skewX(), 10.0f); EXPECT_FLOAT_EQ(n->skewY(), -20.0f); }},
    {"FadeTo", [](Node* n) { n->setOpacity(0); }, [] { return FadeTo::create(0.2f, 160); },
     [](Node* n) { EXPECT_EQ(n->opacity(), 80); }, [](Node* n) { EXPECT_EQ(n->opacity(), 160); }},
    {"FadeOut", nullptr, [] { return FadeOut::create(0.2f); },
     [](Node* n) { EXPECT_EQ(n->opacity(), 128); }, [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
    {"FadeIn", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(0.2f); },
     [](Node* n) { EXPECT_EQ(n->opacity(), 155); }, [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
    {"TintTo", nullptr, [] { return TintTo::create(0.2f, 120, 120, 140); },
     [](Node* n) { EXPECT_EQ(n->color(), (Color3B{188, 188, 198})); },
     [](Node* n) { EXPECT_EQ(n->color(), (Color3B{120, 120, 140})); }},
    {"EaseSineOut", nullptr, [] { return EaseSineOut::create(MoveBy::create(0.2f, Vec2(100, 0))); },
     [](Node* n) { EXPECT_NEAR(n->position().x, 100.0f * std::sin(M_PI / 4), 1e-3); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 100.0f); }},
    {"EaseSineIn", nullptr, [] { return EaseSineIn::create(MoveBy::create(0.2f, Vec2(100, 0))); },
     [](Node* n) { EXPECT_NEAR(n->position().x, 100.0f * (1 - std::cos(M_PI / 4)), 1e-3); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 100.0f); }},
    {"EaseSineInOut", nullptr, [] { return EaseSineInOut::create(MoveBy::create(0.2f, Vec2(100, 0))); },
     [](Node* n) { EXPECT_NEAR(n->position().x, 50.0f, 1e-3); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 100.0f); }},
    {"EaseInRate1IsLinear", nullptr, [] { return EaseIn::create(MoveBy::create(0.2f, Vec2(100, 0)), 1.0f); },
     [](Node* n) { EXPECT_NEAR(n->position().x, 50.0f, 1e-3); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 100.0f); }},
    {"EaseInRate2", nullptr, [] { return EaseIn::create(MoveBy::create(0.2f, Vec2(100, 0)), 2.0f); },
     [](Node* n) { EXPECT_NEAR(n->position().x, 25.0f, 1e-3); },
     [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 100.0f); }},
    {"EasedSequence", nullptr,
     [] { return EaseSineInOut::create(Sequence::create({MoveBy::create(0.1f, Vec2(50, 0)),
                                                          MoveBy::create(0.1f, Vec2(0, 50))})); },
     [](Node* n) { EXPECT_NEAR(n->position().x, 50.0f, 1e-3); EXPECT_NEAR(n->position().y, 0.0f, 1e-3); },
     [](Node* n) { EXPECT_NEAR(n->position().x, 50.0f, 1e-4); EXPECT_NEAR(n->position().y, 50.0f, 1e-4); }},
    {"HideAfterDelay", nullptr, [] { return Sequence::create({DelayTime::create(0.2f), Hide::create()}); },
     [](Node* n) { EXPECT_TRUE(n->isVisible()); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"ShowAfterDelay", [](Node* n) { n->setVisible(false); },
     [] { return Sequence::create({DelayTime::create(0.2f), Show::create()}); },
     [](Node* n) { EXPECT_FALSE(n->isVisible()); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
};

// Google Test accepts only letters, digits and underscores in these names and needs them unique,
// which a new row must respect.
INSTANTIATE_TEST_SUITE_P(Vocabulary, EachKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Both actions change the position during the same frames, so neither may write an absolute
// position that wipes out the other's share. The two hops end at height 0, leaving only the jump's
// own 40 in y.
TEST_F(ActionKinds, MoveAndJumpOnOneNodeAddUp) {
  node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
  node->runAction(JumpBy::create(0.2f, Vec2(0, 40), 5.0f, 2));
  steps(4);
  EXPECT_EQ(node->position(), Vec2(100, 40));
}

TEST_F(ActionKinds, CallbacksReceiveTheNodeAndTheOpaqueValue) {
  Node* seenN = nullptr;
  Node* seenND = nullptr;
  void* seenData = nullptr;
  int marker = 0;
  node->runAction(Sequence::create({CallFuncN::create([&](Node* n) { seenN = n; }),
                                    CallFuncND::create([&](Node* n, void* d) { seenND = n; seenData = d; }, &marker)}));
  // Both callbacks are instant, so one step runs the whole sequence. The data pointer must come
  // back as the same address.
  steps(1);
  EXPECT_EQ(seenN, node);
  EXPECT_EQ(seenND, node);
  EXPECT_EQ(seenData, &marker);
}

TEST_F(ActionKinds, RemoveSelfRemovesAndCleansUpItsNode) {
  // The reference taken above keeps the node alive after its parent lets go, so the checks below
  // may still read it.
  node->retain();
  int later = 0;
  // An interval of 0 fires on every frame, so a timer that survived the removal would count to 3
  // over the three steps.
  node->schedule([&](float) { ++later; }, 0.0f, "tick");
  node->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create(),
                                    CallFunc::create([&] { later += 100; })}));
  // This action never ends by itself, so a count of zero afterwards shows that the removal stopped
  // it.
  node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10.0f)));
  steps(3);
  EXPECT_EQ(node->parent(), nullptr);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_FALSE(node->isScheduled("tick"));
  EXPECT_EQ(later, 1);  // the timer ran once before the removal; nothing after RemoveSelf ran
  node->release();
}

TEST_F(ActionKinds, RemoveSelfMayFreeItsNodeMidStep) {
  // The only owner is the parent: the node is freed by its own action (the sanitizer run checks).
  node->runAction(Sequence::create({RemoveSelf::create(), CallFunc::create([] {})}));
  // A second action is still running on the node when the first one frees it, so the frame must go
  // on without touching either the node or this action's target.
  node->runAction(MoveBy::create(1.0f, Vec2(1, 1)));
  steps(2);
  EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionKinds, FactoriesRejectNullMembersWithOneLogLine) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  // One null member spoils the whole sequence: the result is null rather than a sequence made of
  // the valid part.
  EXPECT_EQ(Sequence::create({DelayTime::create(1.0f), nullptr}), nullptr);
  EXPECT_EQ(Spawn::create({nullptr}), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
  // The sink holds a reference to the local vector, so it is taken out before the vector goes out
  // of scope.
  setLogSink(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"Sequence::create: null action", "Spawn::create: null action",
                                             "RepeatForever::create: no inner action",
                                             "EaseSineOut::create: no inner action"}));
}

TEST_F(ActionKinds, PressSquashChainMultipliesItsFactors) {
  // The press animation of the house buttons: scale-to s, then out(scale-by) steps.
  const float s = 1.0f;
  // The opening scale-to sets an absolute size, so pressing again during the animation does not
  // compound the factors. From 1 the size goes to 0.8, then 0.96, then 0.84.
  node->runAction(Sequence::create({ScaleTo::create(0.0f, s),
                                    EaseSineOut::create(ScaleBy::create(0.12f, 0.8f, 0.8f)),
                                    EaseSineOut::create(ScaleBy::create(0.1f, 1.2f, 1.2f)),
                                    EaseSineOut::create(ScaleBy::create(0.08f, 0.875f, 0.875f))}));
  // The chain lasts 0.12 + 0.1 + 0.08 = 0.3 s, and 20 frames give about 0.33 s, enough to finish
  // although the parts don't end on frame borders.
  steps(20, 1.0f / 60.0f);
  EXPECT_NEAR(node->scale(), 0.8f * 1.2f * 0.875f, 1e-6);
}

}  // namespace
}  // namespace eng
