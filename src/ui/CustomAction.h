#pragma once

namespace eng {
class Node;
class Action;
class FiniteTimeAction;
}  // namespace eng

// The house animations. Create* build a new action for the caller to run or nest;
// Perform* and StartEndless* build one and run it on the given node at once.
class CCustomAction {
public:
    // Cell size used by the bead pops; 0 until a user of the pops sets it.
    static float s_fActiveGridWidth;
    static float s_fActiveGridHeight;

    // Press and release: ax, ay squash amounts, s the rest scale, bSkipTint keeps the colour.
    static eng::FiniteTimeAction* CreateTapBouncyIn(float ax, float ay, float s, bool bSkipTint);
    static eng::FiniteTimeAction* CreateTapBouncyOut(float ax, float ay, float s, bool bSkipTint);
    static eng::FiniteTimeAction* CreateTapBouncyOutCapped(float ax, float ay, float s, bool bSkipTint);
    static eng::FiniteTimeAction* CreateBouncyInXOnly(float ax, bool bSkipTint);
    static eng::FiniteTimeAction* CreateBouncyInYOnly(float ay, bool bSkipTint);
    static eng::FiniteTimeAction* CreateBouncyOutXOnly(float ax, bool bSkipTint);
    static eng::FiniteTimeAction* CreateBouncyOutYOnly(float ay, bool bSkipTint);
    static eng::FiniteTimeAction* CreateBoink(float fHeight, float fDuration);

    // Pop-in and pop-out; s is the final scale.
    static eng::FiniteTimeAction* CreateBouncyShow(float s);
    static eng::FiniteTimeAction* CreateBouncyShowFast(float s);
    static eng::FiniteTimeAction* CreateBouncyShowFastMore(float s);
    static eng::FiniteTimeAction* CreateBouncyHideFast();
    static void PerformEnteringBouncy(eng::Node* pNode, float fDelay, float s);
    static void PerformEnteringBouncyFast(eng::Node* pNode, float fDelay, float s);
    static void PerformEnteringBouncyFastMore(eng::Node* pNode, float fDelay, float s);
    static void PerformEnteringBouncyFastMoreAndRemove(eng::Node* pNode, float fDelay, float s, float fHold);
    static void PerformExitingBouncyFast(eng::Node* pNode, float fDelay);
    static eng::FiniteTimeAction* CreateShrinkAndHide();
    static eng::FiniteTimeAction* CreateShowAndExpand();
    static eng::FiniteTimeAction* CreateEntityBouncy(float t);

    // Endless wobble between (x1, y1) and (x2, y2) times the starting scale, t seconds each way.
    static void StartEndlessPuddingAction(eng::Node* pNode, float t, float x1, float x2, float y1, float y2);
    static void StartEndlessPuddingActionForButtonSprite(eng::Node* pNode);
    static void StartEndlessPuddingActionForButtonColor(eng::Node* pNode);
    static void StartEndlessPuddingActionForButtonExit(eng::Node* pNode);
    static void StartEndlessPuddingActionForItemCommon(eng::Node* pNode);
    static void StartEndlessPuddingActionForItemSmall(eng::Node* pNode);
    static void StartEndlessPuddingActionForIconArrow(eng::Node* pNode);
    static eng::Action* CreateEndlessSkew(float ax, float ay);

    // Fades and layers.
    static void PerformTransitionOut(eng::Node* pNode, float fDelay, float t);
    static void PerformTransitionIn(eng::Node* pNode, float fDelay, float t);
    static void PerformEnteringUnderlayLayer(eng::Node* pNode, float fDelay, float t, float fOpacity);
    static void PerformExitingUnderlayLayer(eng::Node* pNode, float fDelay, float t);
    static void PerformFadeIn(eng::Node* pNode, int nOpacity, float fDelay, float t);
    static void PerformFadeOut(eng::Node* pNode, float t);
    static void PerformFadeOutAndRemoveSelf(eng::Node* pNode, float t);

    // Movement.
    static eng::Action* CreateRicochet(float t, float dx, float dy);
    static eng::FiniteTimeAction* CreateSineMoveTo(float t, float x, float y);
    static eng::FiniteTimeAction* CreateSineMoveBy(float t, float x, float y);
    static void PerformEnteringUp(eng::Node* pNode, float fDelay, float d);
    static void PerformEnteringDown(eng::Node* pNode, float fDelay, float d);
    static void PerformEnteringLeft(eng::Node* pNode, float fDelay, float d);
    static void PerformEnteringRight(eng::Node* pNode, float fDelay, float d);
    static void PerformExitingUp(eng::Node* pNode, float fDelay, float d);
    static void PerformExitingDown(eng::Node* pNode, float fDelay, float d);
    static void PerformExitingLeft(eng::Node* pNode, float fDelay, float d);
    static void PerformExitingRight(eng::Node* pNode, float fDelay, float d);
    static void PerformRemovingUp(eng::Node* pNode, float fDelay, float d);
    static void PerformRemovingDown(eng::Node* pNode, float fDelay, float d);
    static void PerformRemovingLeft(eng::Node* pNode, float fDelay, float d);
    static void PerformRemovingRight(eng::Node* pNode, float fDelay, float d);

    // Bead pops (use the active grid size) and highlights.
    static eng::FiniteTimeAction* CreateBeadBodyPop(float d);
    static eng::FiniteTimeAction* CreateBeadAccessoryPop(float d);
    static eng::Action* CreateHighlight(int nType, float t, float f, bool bRemoveAtEnd, float fDelay);

    // Colour cycles.
    static eng::Action* CreateColorful();
    static eng::Action* CreateColorBlink();

    // Tint callbacks: colour the node unless bSkip is set.
    static void ACB_TapDarken(eng::Node* pNode, void* pSkip);
    static void ACB_TapLighten(eng::Node* pNode, void* pSkip);
};
