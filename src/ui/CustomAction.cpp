#include "ui/CustomAction.h"

#include <cstdint>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Node.h"
#include "engine/core/Display.h"

using namespace eng;

// Distance units of the bead pops. Set both before creating one: the values are read when the
// action is built, and at 0 the beads turn and fade without travelling.
float CCustomAction::s_fActiveGridWidth = 0.0f;
float CCustomAction::s_fActiveGridHeight = 0.0f;

namespace {
FiniteTimeAction* Out(FiniteTimeAction* a) { return EaseSineOut::create(a); }
FiniteTimeAction* In(FiniteTimeAction* a) { return EaseSineIn::create(a); }
FiniteTimeAction* InOut(FiniteTimeAction* a) { return EaseSineInOut::create(a); }
FiniteTimeAction* Rate1(FiniteTimeAction* a) { return EaseIn::create(a, 1.0f); }

// Squash step: scale-by t (1 + c * ax, 1 + c * ay), eased out.
FiniteTimeAction* Squash(float t, float c, float ax, float ay) { return Out(ScaleBy::create(t, 1 + c * ax, 1 + c * ay)); }

// Carries a bool through the callback's pointer argument: false becomes null, true the value 1.
// The pointer is tested for null and must not be dereferenced.
void* FlagData(bool bFlag) { return reinterpret_cast<void*>(static_cast<intptr_t>(bFlag ? 1 : 0)); }

float ContentScale() { return context().display().contentScaleFactor(); }

// The bounce unit: 32 points in design units.
float BounceUnit() { return 32.0f / ContentScale(); }

// Hides the node at once so that it stays unseen during the action's delay. The action must
// therefore contain a Show, as the CreateBouncyShow variants do.
void HideAndRun(Node* pNode, FiniteTimeAction* pAction)
{
    pNode->setVisible(false);
    pNode->runAction(pAction);
}

// Screen shift of an entering or exiting move, as a unit direction times the distance.
Vec2 Along(const Vec2& dir, float fDistance) { return dir * fDistance; }

// Expects the node at its resting place. It is put back by fScreen against dir, then travels
// fScreen + 32, -44 and +12 (the last three divided by the content scale); 32 - 44 + 12 = 0, so it
// overshoots, swings back and stops where it stood. If one distance changes, the sum must stay 0.
// The three moves take 0.5 * d seconds after the delay.
void PerformEntering(Node* pNode, float fDelay, float d, const Vec2& dir, float fScreen)
{
    const float csf = ContentScale();
    pNode->setPosition(pNode->position() - Along(dir, fScreen));
    pNode->runAction(Sequence::create({
        DelayTime::create(fDelay),
        Show::create(),
        Out(MoveBy::create(0.3f * d, Along(dir, fScreen + BounceUnit()))),
        InOut(MoveBy::create(0.125f * d, Along(dir, -44.0f / csf))),
        In(MoveBy::create(0.075f * d, Along(dir, 12.0f / csf))),
    }));
}

// Draws back by U, then leaves by the screen height plus U, so the net shift is one screen height
// in each direction. The node ends either removed or hidden.
void PerformExiting(Node* pNode, float fDelay, float d, const Vec2& dir, bool bRemove)
{
    const float U = BounceUnit();
    // The cast gives both branches of the conditional a common pointer type.
    FiniteTimeAction* pEnd = bRemove ? static_cast<FiniteTimeAction*>(RemoveSelf::create()) : Hide::create();
    std::vector<FiniteTimeAction*> vecSteps{
        DelayTime::create(fDelay),
        Out(MoveBy::create(0.125f * d, Along(dir, -U))),
        In(MoveBy::create(0.3f * d, Along(dir, SCREEN_SIZE_HEIGHT + U))),
        pEnd,
    };
    // The position is read now, before the move begins. Going back to it after Hide is not seen
    // and leaves the node ready for a later entrance; a removed node has no need of it.
    if (!bRemove) vecSteps.push_back(MoveTo::create(0.0f, pNode->position()));
    pNode->runAction(Sequence::create(vecSteps));
}

const Vec2 UP{0, 1}, DOWN{0, -1}, LEFT{-1, 0}, RIGHT{1, 0};

// k is 0, 1 or 2, so the bead lands one grid width to the right, straight below or one to the
// left, four grid heights down. r runs from 0 to 2 * nTurn - 1, so for nTurn 360 the turn lies
// between 360 and -359 degrees. nTurn must be positive, since it is the divisor of the remainder.
FiniteTimeAction* CreateBeadPop(float fDelay, float fFade, float fMove, int nTurn, float fHeight)
{
    const float W = CCustomAction::s_fActiveGridWidth;
    const float H = CCustomAction::s_fActiveGridHeight;
    const int k = static_cast<int>(lrand48() % 3);
    const int r = static_cast<int>(lrand48() % (nTurn * 2));
    return Spawn::create({
        Sequence::create({DelayTime::create(fDelay), FadeOut::create(fFade)}),
        RotateBy::create(fMove, static_cast<float>(nTurn - r)),
        JumpBy::create(fMove, Vec2(W - k * W, -4 * H), fHeight * H, 1),
    });
}
}  // namespace

// The first ScaleTo sets s outright, so repeated presses do not add up. At weight 1 the scale then
// goes through 0.8, 0.96, 0.84, 0.92 and 0.88 of s and stays at 0.88, the pressed size, until a
// release action restores it. A weight of 0 leaves that axis at s.
FiniteTimeAction* CCustomAction::CreateTapBouncyIn(float ax, float ay, float s, bool bSkipTint)
{
    return Spawn::create({
        CallFuncND::create(&CCustomAction::ACB_TapDarken, FlagData(bSkipTint)),
        Sequence::create({
            ScaleTo::create(0.0f, s),
            Squash(0.12f, -0.2f, ax, ay),
            Squash(0.1f, 0.2f, ax, ay),
            Squash(0.08f, -0.125f, ax, ay),
            Squash(0.08f, 0.095238f, ax, ay),
            Squash(0.08f, -0.043478f, ax, ay),
        }),
    });
}

// Starts with an absolute scale, so it works from whatever size an interrupted press left. At
// weight 1 the steps reach 1.08, 0.92, 1.04, 0.96 and 1 times s. Other weights do not come out
// even (0.5 ends near 1.007), which the closing ScaleTo corrects.
FiniteTimeAction* CCustomAction::CreateTapBouncyOut(float ax, float ay, float s, bool bSkipTint)
{
    return Spawn::create({
        CallFuncND::create(&CCustomAction::ACB_TapLighten, FlagData(bSkipTint)),
        Sequence::create({
            Out(ScaleTo::create(0.06f, s, s)),
            Squash(0.06f, 0.08f, ax, ay),
            Squash(0.1f, -0.148148f, ax, ay),
            Squash(0.08f, 0.130435f, ax, ay),
            Squash(0.08f, -0.076923f, ax, ay),
            Squash(0.08f, 0.041667f, ax, ay),
            ScaleTo::create(0.0f, s),
        }),
    });
}

// Gives exactly the action of CreateTapBouncyOut; s passes through unchanged.
FiniteTimeAction* CCustomAction::CreateTapBouncyOutCapped(float ax, float ay, float s, bool bSkipTint)
{
    return CreateTapBouncyOut(ax, ay, s, bSkipTint);
}

// In these four, the weight 0 turns the other axis's factors into 1. The base scale is fixed at 1,
// so a node resting at another size jumps to 1 on both axes.
FiniteTimeAction* CCustomAction::CreateBouncyInXOnly(float ax, bool bSkipTint) { return CreateTapBouncyIn(ax, 0.0f, 1.0f, bSkipTint); }
FiniteTimeAction* CCustomAction::CreateBouncyInYOnly(float ay, bool bSkipTint) { return CreateTapBouncyIn(0.0f, ay, 1.0f, bSkipTint); }
FiniteTimeAction* CCustomAction::CreateBouncyOutXOnly(float ax, bool bSkipTint) { return CreateTapBouncyOut(ax, 0.0f, 1.0f, bSkipTint); }
FiniteTimeAction* CCustomAction::CreateBouncyOutYOnly(float ay, bool bSkipTint) { return CreateTapBouncyOut(0.0f, ay, 1.0f, bSkipTint); }

// Five equal steps: squeeze, rise, fall, stretch, settle. The two moves cancel out, and the
// factors multiply to 1 on both axes (x: 0.934, 0.895, 1.031, 1, 1), so position and scale end as
// they began. A duration of 0.5 gives steps of 0.1 seconds.
FiniteTimeAction* CCustomAction::CreateBoink(float fHeight, float fDuration)
{
    const float t = fDuration / 5.0f;
    return Sequence::create({
        ScaleBy::create(t, 0.933962f, 1.0f),
        Spawn::create({MoveBy::create(t, Vec2(0, fHeight)), ScaleBy::create(t, 0.958333f, 0.980952f)}),
        Spawn::create({MoveBy::create(t, Vec2(0, -fHeight)), ScaleBy::create(t, 1.152174f, 0.84466f)}),
        ScaleBy::create(t, 0.969697f, 1.287356f),
        ScaleBy::create(t, 1.0f, 0.9375f),
    });
}

// Scales to 0 before Show, so the node does not flash at its old size. It then grows to s and
// swings through 1.08, 0.92, 1.04 and 0.96 back to s, in 0.6 seconds.
FiniteTimeAction* CCustomAction::CreateBouncyShow(float s)
{
    return Sequence::create({
        ScaleTo::create(0.0f, 0.0f, 0.0f),
        Show::create(),
        Out(ScaleTo::create(0.16f, s, s)),
        Out(ScaleBy::create(0.08f, 1.08f)),
        Out(ScaleBy::create(0.12f, 0.851852f)),
        Out(ScaleBy::create(0.08f, 1.130435f)),
        Out(ScaleBy::create(0.08f, 0.923077f)),
        Out(ScaleBy::create(0.08f, 1.041667f)),
    });
}

// One overshoot in place of several: 1.08 * 0.925926 = 1, in 0.27 seconds.
FiniteTimeAction* CCustomAction::CreateBouncyShowFast(float s)
{
    return Sequence::create({
        ScaleTo::create(0.0f, 0.0f, 0.0f),
        Show::create(),
        Out(ScaleTo::create(0.12f, s, s)),
        Out(ScaleBy::create(0.06f, 1.08f)),
        Out(ScaleBy::create(0.09f, 0.925926f)),
    });
}

// The times are 0.8 of those in CreateBouncyShowFast, 0.216 seconds together, with a larger
// overshoot of 1.1.
FiniteTimeAction* CCustomAction::CreateBouncyShowFastMore(float s)
{
    return Sequence::create({
        ScaleTo::create(0.0f, 0.0f, 0.0f),
        Show::create(),
        Out(ScaleTo::create(0.096f, s, s)),
        Out(ScaleBy::create(0.048f, 1.1f)),
        Out(ScaleBy::create(0.072f, 0.909091f)),
    });
}

// Leaves the node hidden at scale 0, so making it visible again is not enough; the
// CreateBouncyShow variants set the scale too.
FiniteTimeAction* CCustomAction::CreateBouncyHideFast()
{
    return Sequence::create({
        Out(ScaleBy::create(0.06f, 1.08f)),
        In(ScaleTo::create(0.12f, 0.0f, 0.0f)),
        Hide::create(),
    });
}

void CCustomAction::PerformEnteringBouncy(Node* pNode, float fDelay, float s)
{
    HideAndRun(pNode, Sequence::create({DelayTime::create(fDelay), CreateBouncyShow(s)}));
}

void CCustomAction::PerformEnteringBouncyFast(Node* pNode, float fDelay, float s)
{
    HideAndRun(pNode, Sequence::create({DelayTime::create(fDelay), CreateBouncyShowFast(s)}));
}

void CCustomAction::PerformEnteringBouncyFastMore(Node* pNode, float fDelay, float s)
{
    HideAndRun(pNode, Sequence::create({DelayTime::create(fDelay), CreateBouncyShowFastMore(s)}));
}

// The node stays at full size for fHold seconds, so it is removed about fDelay + 0.216 + fHold
// seconds after the call.
void CCustomAction::PerformEnteringBouncyFastMoreAndRemove(Node* pNode, float fDelay, float s, float fHold)
{
    HideAndRun(pNode, Sequence::create({
        DelayTime::create(fDelay),
        CreateBouncyShowFastMore(s),
        DelayTime::create(fHold),
        RemoveSelf::create(),
    }));
}

// Unlike the entrances, this leaves the node visible during the delay.
void CCustomAction::PerformExitingBouncyFast(Node* pNode, float fDelay)
{
    pNode->runAction(Sequence::create({DelayTime::create(fDelay), CreateBouncyHideFast()}));
}

FiniteTimeAction* CCustomAction::CreateShrinkAndHide()
{
    return Sequence::create({Rate1(ScaleTo::create(0.133f, 0.0f, 0.0f)), Hide::create()});
}

// Ends at scale 1 whatever the scale was before, so it undoes CreateShrinkAndHide for nodes whose
// normal scale is 1.
FiniteTimeAction* CCustomAction::CreateShowAndExpand()
{
    return Sequence::create({
        Rate1(ScaleTo::create(0.0f, 0.0f, 0.0f)),
        Show::create(),
        Rate1(ScaleTo::create(0.133f, 1.0f, 1.0f)),
    });
}

// Wide and flat alternates with narrow and tall: x goes 1.3, 0.9, 1.15, 1 and y goes 0.775, 1.15,
// 0.925, 1. Both end at the starting scale, so repeats do not drift. Takes 4 * t seconds.
FiniteTimeAction* CCustomAction::CreateEntityBouncy(float t)
{
    return Sequence::create({
        Out(ScaleBy::create(t, 1.3f, 0.775f)),
        In(ScaleBy::create(t, 0.692308f, 1.483871f)),
        Out(ScaleBy::create(t, 1.277778f, 0.804348f)),
        In(ScaleBy::create(t, 0.869565f, 1.081081f)),
    });
}

// Puts the node at x2, y2 times its present scale, then swings to x1, y1 and back. The two steps
// are reciprocal, so the loop does not drift, and no factor may be 0. Start it once per node: a
// second start would multiply the scale by x2, y2 again and add another loop.
void CCustomAction::StartEndlessPuddingAction(Node* pNode, float t, float x1, float x2, float y1, float y2)
{
    pNode->setScale(pNode->scaleX() * x2, pNode->scaleY() * y2);
    pNode->runAction(RepeatForever::create(Sequence::create({
        Rate1(ScaleBy::create(t, x1 / x2, y1 / y2)),
        Rate1(ScaleBy::create(t, x2 / x1, y2 / y1)),
    })));
}

// This one and the next begin narrow and tall; the four after them begin wide and flat, so the two
// groups swing in opposite phase when started together.
void CCustomAction::StartEndlessPuddingActionForButtonSprite(Node* pNode) { StartEndlessPuddingAction(pNode, 0.8f, 1.03f, 0.97f, 0.97f, 1.03f); }
void CCustomAction::StartEndlessPuddingActionForButtonColor(Node* pNode) { StartEndlessPuddingAction(pNode, 0.8f, 1.02f, 0.98f, 0.96f, 1.04f); }
void CCustomAction::StartEndlessPuddingActionForButtonExit(Node* pNode) { StartEndlessPuddingAction(pNode, 0.75f, 0.96f, 1.04f, 1.04f, 0.96f); }
void CCustomAction::StartEndlessPuddingActionForItemCommon(Node* pNode) { StartEndlessPuddingAction(pNode, 0.775f, 0.97f, 1.03f, 1.03f, 0.97f); }
void CCustomAction::StartEndlessPuddingActionForItemSmall(Node* pNode) { StartEndlessPuddingAction(pNode, 0.775f, 0.95f, 1.05f, 1.05f, 0.95f); }
void CCustomAction::StartEndlessPuddingActionForIconArrow(Node* pNode) { StartEndlessPuddingAction(pNode, 0.8f, 0.92f, 1.08f, 1.08f, 0.92f); }

// Skews to one side, back, to the other side and back. The four steps add up to 0 after 2 seconds,
// so the loop keeps its centre.
Action* CCustomAction::CreateEndlessSkew(float ax, float ay)
{
    return RepeatForever::create(Sequence::create({
        Rate1(SkewBy::create(0.5f, ax, ay)),
        Rate1(SkewBy::create(0.5f, -ax, -ay)),
        Rate1(SkewBy::create(0.5f, -ax, -ay)),
        Rate1(SkewBy::create(0.5f, ax, ay)),
    }));
}

// Makes the node opaque, while PerformTransitionIn clears it: the names fit a cover laid over the
// scene. The fade starts from the node's present opacity, so set that to 0 beforehand for a full
// fade.
void CCustomAction::PerformTransitionOut(Node* pNode, float fDelay, float t)
{
    pNode->runAction(Sequence::create({DelayTime::create(fDelay), Show::create(), FadeTo::create(t, 255)}));
}

void CCustomAction::PerformTransitionIn(Node* pNode, float fDelay, float t)
{
    pNode->runAction(Sequence::create({DelayTime::create(fDelay), FadeTo::create(t, 0), Hide::create()}));
}

void CCustomAction::PerformEnteringUnderlayLayer(Node* pNode, float fDelay, float t, float fOpacity)
{
    // Drops the fraction, so 128.9 gives 128. The value should lie within 0 to 255; 256 would wrap
    // to 0.
    const auto nOpacity = static_cast<uint8_t>(static_cast<int>(fOpacity));
    pNode->runAction(Sequence::create({DelayTime::create(fDelay), FadeTo::create(t, nOpacity)}));
}

// The node ends transparent but not hidden, so PerformEnteringUnderlayLayer, which contains no
// Show, can bring it back.
void CCustomAction::PerformExitingUnderlayLayer(Node* pNode, float fDelay, float t)
{
    pNode->runAction(Sequence::create({DelayTime::create(fDelay), FadeTo::create(t, 0)}));
}

// Hidden and at opacity 0 during the delay; the zero-length fade clears the opacity again in case
// something changed it meanwhile. nOpacity is cut to a byte, so keep it within 0 to 255.
void CCustomAction::PerformFadeIn(Node* pNode, int nOpacity, float fDelay, float t)
{
    pNode->setOpacity(0);
    pNode->runAction(Sequence::create({
        Hide::create(),
        DelayTime::create(fDelay),
        FadeTo::create(0.0f, 0),
        Show::create(),
        FadeTo::create(t, static_cast<uint8_t>(nOpacity)),
    }));
}

// Ends hidden at opacity 0; PerformFadeIn restores both.
void CCustomAction::PerformFadeOut(Node* pNode, float t)
{
    pNode->runAction(Sequence::create({FadeTo::create(t, 0), Hide::create()}));
}

void CCustomAction::PerformFadeOutAndRemoveSelf(Node* pNode, float t)
{
    pNode->runAction(Sequence::create({FadeTo::create(t, 0), RemoveSelf::create()}));
}

// The way out and the way back cancel, so the node returns to its start every 2 * t seconds.
Action* CCustomAction::CreateRicochet(float t, float dx, float dy)
{
    return RepeatForever::create(Sequence::create({
        InOut(MoveBy::create(t, Vec2(dx, dy))),
        InOut(MoveBy::create(t, Vec2(-dx, -dy))),
    }));
}

FiniteTimeAction* CCustomAction::CreateSineMoveTo(float t, float x, float y) { return InOut(MoveTo::create(t, Vec2(x, y))); }
FiniteTimeAction* CCustomAction::CreateSineMoveBy(float t, float x, float y) { return InOut(MoveBy::create(t, Vec2(x, y))); }

void CCustomAction::PerformEnteringUp(Node* pNode, float fDelay, float d) { PerformEntering(pNode, fDelay, d, UP, SCREEN_SIZE_HEIGHT); }
void CCustomAction::PerformEnteringDown(Node* pNode, float fDelay, float d) { PerformEntering(pNode, fDelay, d, DOWN, SCREEN_SIZE_HEIGHT); }
// Up and Down name the way the node moves; Left and Right the side it comes in from.
void CCustomAction::PerformEnteringLeft(Node* pNode, float fDelay, float d) { PerformEntering(pNode, fDelay, d, RIGHT, SCREEN_SIZE_WIDTH); }
void CCustomAction::PerformEnteringRight(Node* pNode, float fDelay, float d) { PerformEntering(pNode, fDelay, d, LEFT, SCREEN_SIZE_WIDTH); }
// Exits are named after the way the node moves, on both axes. PerformExitingLeft thus leaves by
// the side PerformEnteringLeft came in from, while PerformExitingUp carries on in the direction of
// PerformEnteringUp.
void CCustomAction::PerformExitingUp(Node* pNode, float fDelay, float d) { PerformExiting(pNode, fDelay, d, UP, false); }
void CCustomAction::PerformExitingDown(Node* pNode, float fDelay, float d) { PerformExiting(pNode, fDelay, d, DOWN, false); }
void CCustomAction::PerformExitingLeft(Node* pNode, float fDelay, float d) { PerformExiting(pNode, fDelay, d, LEFT, false); }
void CCustomAction::PerformExitingRight(Node* pNode, float fDelay, float d) { PerformExiting(pNode, fDelay, d, RIGHT, false); }
// Same travel as the exits, but the node is removed at the end instead of hidden and put back.
void CCustomAction::PerformRemovingUp(Node* pNode, float fDelay, float d) { PerformExiting(pNode, fDelay, d, UP, true); }
void CCustomAction::PerformRemovingDown(Node* pNode, float fDelay, float d) { PerformExiting(pNode, fDelay, d, DOWN, true); }
void CCustomAction::PerformRemovingLeft(Node* pNode, float fDelay, float d) { PerformExiting(pNode, fDelay, d, LEFT, true); }
void CCustomAction::PerformRemovingRight(Node* pNode, float fDelay, float d) { PerformExiting(pNode, fDelay, d, RIGHT, true); }

// With d = 1 the body has faded at 0.5 seconds and moves until 0.6; the accessory below fades by
// 0.6 and moves until 0.75. Both are invisible before their fall ends.
FiniteTimeAction* CCustomAction::CreateBeadBodyPop(float d) { return CreateBeadPop(0.1f * d, 0.4f * d, 0.6f * d, 360, 2.0f); }
FiniteTimeAction* CCustomAction::CreateBeadAccessoryPop(float d) { return CreateBeadPop(0.2f * d, 0.4f * d, 0.75f * d, 720, 2.5f); }

// -1 repeats for ever, with the delay in each cycle and bRemoveAtEnd unused; 2 and 3 are the
// number of pulses; other values give one. No reset follows the last pulse, so a node that is
// hidden and not removed keeps opacity 0 and f times its scale, and needs both restored before
// reuse.
Action* CCustomAction::CreateHighlight(int nType, float t, float f, bool bRemoveAtEnd, float fDelay)
{
    // A function and not a stored action, so that each step of the sequence is an object of its
    // own.
    auto pulse = [&] { return Spawn::create({In(FadeTo::create(t, 0)), In(ScaleBy::create(t, f))}); };
    // Undoes a pulse in no time. f must not be 0, because the scale is restored by 1 / f.
    auto reset = [&] { return Spawn::create({In(FadeTo::create(0.0f, 255)), In(ScaleBy::create(0.0f, 1.0f / f))}); };
    auto end = [&]() -> FiniteTimeAction* {
        if (bRemoveAtEnd) return RemoveSelf::create();
        return Hide::create();
    };
    switch (nType) {
    case -1:
        return RepeatForever::create(Sequence::create({DelayTime::create(fDelay), Show::create(), pulse(), reset()}));
    case 2:
        return Sequence::create({DelayTime::create(fDelay), Show::create(), pulse(), reset(), pulse(), end()});
    case 3:
        return Sequence::create(
            {DelayTime::create(fDelay), Show::create(), pulse(), reset(), pulse(), reset(), pulse(), end()});
    default:
        return Sequence::create({DelayTime::create(fDelay), Show::create(), pulse(), end()});
    }
}

// Six tints of 0.1 seconds, then over again. The node's own colour is not among them, so whoever
// stops the loop must set it.
Action* CCustomAction::CreateColorful()
{
    return RepeatForever::create(Sequence::create({
        TintTo::create(0.1f, 255, 100, 255),
        TintTo::create(0.1f, 100, 255, 100),
        TintTo::create(0.1f, 255, 255, 100),
        TintTo::create(0.1f, 100, 100, 255),
        TintTo::create(0.1f, 100, 255, 255),
        TintTo::create(0.1f, 255, 100, 100),
    }));
}

Action* CCustomAction::CreateColorBlink()
{
    return RepeatForever::create(Sequence::create({
        TintTo::create(0.33f, 255, 255, 100),
        TintTo::create(0.33f, 100, 255, 255),
    }));
}

// Runs at the start of a press. A null pSkip means the tint applies, matching what FlagData makes
// of false.
void CCustomAction::ACB_TapDarken(Node* pNode, void* pSkip)
{
    if (!pSkip) pNode->setColor(DARKEN_COLOR);
}

// Sets NORMAL_COLOR and not the colour from before the press, so a node with a tint of its own
// should pass bSkipTint for both press and release.
void CCustomAction::ACB_TapLighten(Node* pNode, void* pSkip)
{
    if (!pSkip) pNode->setColor(NORMAL_COLOR);
}
