#include <gtest/gtest.h>

#include <cmath>

#include "StageFixture.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "engine/base/Context.h"
#include "engine/actions/Actions.h"
#include "engine/core/Display.h"
#include "ui/CustomAction.h"

namespace {

const float EPS = 1e-3f;

class CustomActionTest : public StageFixture {
protected:
    void ExpectScale(eng::Node* pNode, float sx, float sy)
    {
        EXPECT_NEAR(pNode->scaleX(), sx, EPS);
        EXPECT_NEAR(pNode->scaleY(), sy, EPS);
    }
    // Steps through legs of the given durations, checking the scale after each.
    void ExpectRing(eng::Node* pNode, const std::vector<std::array<float, 3>>& vecLegs)
    {
        // A leg is {seconds, scaleX, scaleY}, and its time starts where the previous leg stopped.
        // A wrong duration therefore also upsets the checks after it.
        for (const auto& leg : vecLegs) {
            Step(leg[0]);
            ExpectScale(pNode, leg[1], leg[2]);
        }
    }
};

TEST_F(CustomActionTest, PressRingsDownFromTheBaseScaleAndDarkens)
{
    eng::Node* pNode = AddNode();
    // The 0.5 must not matter: the expected values start from 1, the base scale passed as the
    // third argument.
    pNode->setScale(0.5f);
    pNode->runAction(CCustomAction::CreateTapBouncyIn(1, 1, 1, false));
    // Halfway through the first leg the sine ease-out has covered sin(pi/4) of the way.
    Step(0.06f);
    const float fHalf = 1.0f - 0.2f * std::sin(static_cast<float>(M_PI) / 4);
    ExpectScale(pNode, fHalf, fHalf);
    EXPECT_EQ(pNode->color(), DARKEN_COLOR);
    // The first 0.06 s completes the opening 0.12 s leg. The ring then swings around the pressed
    // scale 0.88 by -0.08, +0.08, -0.04 and +0.04 before resting on it.
    ExpectRing(pNode, {{0.06f, 0.8f, 0.8f}, {0.1f, 0.96f, 0.96f}, {0.08f, 0.84f, 0.84f},
                       {0.08f, 0.92f, 0.92f}, {0.08f, 0.88f, 0.88f}});
    EXPECT_EQ(pNode->numberOfRunningActions(), 0u);
}

TEST_F(CustomActionTest, ReleaseReturnsToTheBaseScaleRingsAndLightens)
{
    eng::Node* pNode = AddNode();
    pNode->setColor(DARKEN_COLOR);
    // 0.88 * 0.8 = 0.704 is where a finished press leaves a node whose base scale is 0.8, so the
    // release starts from a realistic state.
    pNode->setScale(0.88f * 0.8f);
    pNode->runAction(CCustomAction::CreateTapBouncyOut(1, 1, 0.8f, false));
    ExpectRing(pNode, {{0.06f, 0.8f, 0.8f},
                       {0.06f, 0.8f * 1.08f, 0.8f * 1.08f},
                       {0.1f, 0.8f * 0.92f, 0.8f * 0.92f},
                       {0.08f, 0.8f * 1.04f, 0.8f * 1.04f},
                       {0.08f, 0.8f * 0.96f, 0.8f * 0.96f},
                       {0.08f, 0.8f, 0.8f}});
    // Compared without EPS, so a ring that only multiplied its way back to roughly 0.8 would fail.
    EXPECT_EQ(pNode->scaleX(), 0.8f) << "ends on an exact scale-to";
    EXPECT_EQ(pNode->color(), NORMAL_COLOR);
}

TEST_F(CustomActionTest, SquashAmountsScaleTheRingPerAxis)
{
    eng::Node* pNode = AddNode();
    pNode->runAction(CCustomAction::CreateTapBouncyIn(0.5f, 0, 1, false));
    // An amount of 0.5 halves the swing on x: the press goes to 1 - 0.2 * 0.5 = 0.9, and the next
    // factor is 1.1 where the full ring has 0.96 / 0.8 = 1.2. An amount of 0 leaves y at 1.
    ExpectRing(pNode, {{0.12f, 0.9f, 1}, {0.1f, 0.9f * 1.1f, 1}});

    eng::Node* pStill = AddNode();
    pStill->runAction(CCustomAction::CreateBouncyInYOnly(0, false));
    Step(0.2f);
    ExpectScale(pStill, 1, 1);
    EXPECT_EQ(pStill->color(), DARKEN_COLOR) << "no squash still tints";
}

TEST_F(CustomActionTest, SkipTintKeepsTheColourThroughPressAndRelease)
{
    eng::Node* pNode = AddNode();
    const eng::Color3B own{10, 20, 30};
    pNode->setColor(own);
    pNode->runAction(CCustomAction::CreateTapBouncyIn(1, 1, 1, true));
    // Half a second outlasts the 0.46 s ring, so the colour is compared after both actions have
    // run out, not midway.
    Step(0.5f);
    pNode->runAction(CCustomAction::CreateTapBouncyOut(1, 1, 1, true));
    Step(0.5f);
    EXPECT_EQ(pNode->color(), own);
}

TEST_F(CustomActionTest, PuddingSwingsBetweenTheTwoShapes)
{
    eng::Node* pNode = AddNode();
    pNode->setScale(2.0f);
    CCustomAction::StartEndlessPuddingActionForButtonSprite(pNode);
    // No Step has run yet: starting the action applies the first shape at once, as factors on the
    // node's own scale of 2.
    ExpectScale(pNode, 2 * 0.97f, 2 * 1.03f);
    Step(0.4f);
    ExpectScale(pNode, 2.0f, 2.0f);  // rate-1 ease runs linearly
    Step(0.4f);
    ExpectScale(pNode, 2 * 1.03f, 2 * 0.97f);
    Step(0.8f);
    ExpectScale(pNode, 2 * 0.97f, 2 * 1.03f);
    // Ten legs of 0.8 s are five full swings, so the node must be back at the first shape without
    // drift.
    Step(0.8f * 10);
    ExpectScale(pNode, 2 * 0.97f, 2 * 1.03f);

    eng::Node* pTwice = AddNode();
    CCustomAction::StartEndlessPuddingAction(pTwice, 0.8f, 0.97f, 1.03f, 1.03f, 0.97f);
    CCustomAction::StartEndlessPuddingAction(pTwice, 0.8f, 0.97f, 1.03f, 1.03f, 0.97f);
    // The start shape multiplies the current scale, so a second start compounds it: 1.03 * 1.03 =
    // 1.0609 on x and 0.97 * 0.97 = 0.9409 on y.
    ExpectScale(pTwice, 1.03f * 1.03f, 0.97f * 0.97f);
}

TEST_F(CustomActionTest, BoinkHopsAndSettlesBack)
{
    eng::Node* pNode = AddNode();
    pNode->setPosition(100, 50);
    pNode->runAction(CCustomAction::CreateBoink(10, 0.5f));
    Step(0.1f);
    ExpectScale(pNode, 0.933962f, 1);
    Step(0.1f);
    // The hop peaks 10 units up at 0.2 s and lands at 0.3 s, while the scale goes on settling
    // until 0.5 s.
    EXPECT_NEAR(pNode->position().y, 60, EPS);
    ExpectScale(pNode, 0.933962f * 0.958333f, 0.980952f);
    Step(0.1f);
    EXPECT_NEAR(pNode->position().y, 50, EPS);
    Step(0.2f);
    ExpectScale(pNode, 1, 1);
    EXPECT_NEAR(pNode->position().x, 100, EPS);
    EXPECT_EQ(pNode->numberOfRunningActions(), 0u);
}

TEST_F(CustomActionTest, PopInHidesDuringTheDelayThenBounces)
{
    eng::Node* pNode = AddNode();
    CCustomAction::PerformEnteringBouncyFast(pNode, 0.5f, 1.0f);
    // Checked before any Step, since a node hidden only on the first update could show for a frame
    // at full size.
    EXPECT_FALSE(pNode->isVisible());
    Step(0.25f);
    EXPECT_FALSE(pNode->isVisible());
    Step(0.25f);
    EXPECT_TRUE(pNode->isVisible());
    ExpectScale(pNode, 0, 0);
    ExpectRing(pNode, {{0.12f, 1, 1}, {0.06f, 1.08f, 1.08f}, {0.09f, 1, 1}});
}

TEST_F(CustomActionTest, CountDownNumbersPopStayAndVanishInTurn)
{
    const float delays[] = {0, 1, 2, 3};
    const float holds[] = {0.8f, 0.8f, 0.8f, 0.4f};
    std::vector<eng::Node*> vecNodes;
    for (int i = 0; i < 4; ++i) {
        vecNodes.push_back(AddNode());
        vecNodes.back()->retain();  // kept past their removal to check it
        CCustomAction::PerformEnteringBouncyFastMoreAndRemove(vecNodes[i], delays[i], 1.0f, holds[i]);
    }
    // Each number shows over [delay, delay + 0.216 + hold); sampled between the seconds, never two.
    Step(0.05f);
    // The first number lasts until 0 + 0.216 + 0.8 = 1.016 s, but the second appears at 1 s.
    // Sampling at 0.95 and 1.05 steps over that short overlap. The last one goes at 3 + 0.216 +
    // 0.4 = 3.616 s, so the loop outlives them all.
    for (float t = 0.05f; t < 4.0f; t += 0.1f) {
        int nShown = 0;
        for (eng::Node* pNode : vecNodes)
            if (pNode->parent() && pNode->isVisible()) ++nShown;
        EXPECT_LE(nShown, 1) << "at " << t;
        Step(0.1f);
    }
    for (eng::Node* pNode : vecNodes) {
        EXPECT_EQ(pNode->parent(), nullptr);
        // Balances the retain above; until here that reference keeps the removed node valid for
        // the parent check.
        pNode->release();
    }
}

TEST_F(CustomActionTest, CoverAndUnderlayFades)
{
    eng::Node* pCover = AddNode();
    pCover->setVisible(false);
    pCover->setOpacity(0);
    CCustomAction::PerformTransitionOut(pCover, 0, 0.2f);
    Step(0.1f);
    EXPECT_TRUE(pCover->isVisible());
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(pCover->opacity(), 127, 1);
    Step(0.1f);
    EXPECT_EQ(pCover->opacity(), 255);
    CCustomAction::PerformTransitionIn(pCover, 0, 0.2f);
    Step(0.2f);
    EXPECT_EQ(pCover->opacity(), 0);
    EXPECT_FALSE(pCover->isVisible());

    eng::Node* pUnderlay = AddNode();
    pUnderlay->setOpacity(0);
    CCustomAction::PerformEnteringUnderlayLayer(pUnderlay, 0, 0.05f, DARKEN_LAYER_ALPHA);
    Step(0.05f);
    EXPECT_EQ(pUnderlay->opacity(), DARKEN_LAYER_ALPHA);
    CCustomAction::PerformExitingUnderlayLayer(pUnderlay, 0, 0.05f);
    Step(0.05f);
    EXPECT_EQ(pUnderlay->opacity(), 0);
    // Unlike the cover, which is hidden once faded, the underlay stays visible at opacity 0.
    EXPECT_TRUE(pUnderlay->isVisible());
}

TEST_F(CustomActionTest, EnteringOvershootsByOneUnitAndEndsWhereItStarted)
{
    SCREEN_SIZE_WIDTH = 640;
    SCREEN_SIZE_HEIGHT = 960;
    eng::context().display().setContentScaleFactor(1.0f);
    eng::Node* pNode = AddNode();
    pNode->setPosition(100, 200);
    CCustomAction::PerformEnteringUp(pNode, 0, 1.0f);
    EXPECT_FLOAT_EQ(pNode->position().y, 200 - 960);
    Step(0.3f);
    // One unit is 32 points here. The node travels from -760 to 232, swings back 44 to 188, which
    // is 12 short of its place, and settles on 200.
    EXPECT_NEAR(pNode->position().y, 200 + 32, EPS);
    Step(0.125f);
    EXPECT_NEAR(pNode->position().y, 200 + 32 - 44, EPS);
    Step(0.075f);
    EXPECT_NEAR(pNode->position().y, 200, EPS);
    EXPECT_NEAR(pNode->position().x, 100, EPS);

    CCustomAction::PerformExitingLeft(pNode, 0, 1.0f);
    Step(0.125f);
    EXPECT_NEAR(pNode->position().x, 100 + 32, EPS);
    Step(0.3f);
    // The exit lasts 0.125 + 0.3 = 0.425 s; the extra 0.01 s carries the clock past its end, so
    // hiding does not depend on float rounding.
    Step(0.01f);
    EXPECT_FALSE(pNode->isVisible());
    EXPECT_NEAR(pNode->position().x, 100, EPS) << "moved back once hidden";
}

TEST_F(CustomActionTest, EnteringStartsOneScreenAwayOnItsSide)
{
    SCREEN_SIZE_WIDTH = 640;
    SCREEN_SIZE_HEIGHT = 960;
    eng::context().display().setContentScaleFactor(1.0f);
    struct Case {
        void (*pfnEnter)(eng::Node*, float, float);
        eng::Vec2 start;
    };
    // Up starts 960 lower in y and Down 960 higher, while Left starts 640 lower in x and Right 640
    // higher: the first pair is named after the movement, the second after the side it comes from.
    const Case cases[] = {
        {CCustomAction::PerformEnteringUp, {100, 200 - 960}},
        {CCustomAction::PerformEnteringDown, {100, 200 + 960}},
        {CCustomAction::PerformEnteringLeft, {100 - 640, 200}},
        {CCustomAction::PerformEnteringRight, {100 + 640, 200}},
    };
    for (const Case& c : cases) {
        eng::Node* pNode = AddNode();
        pNode->setPosition(100, 200);
        c.pfnEnter(pNode, 0, 1.0f);
        EXPECT_NEAR(pNode->position().x, c.start.x, EPS);
        EXPECT_NEAR(pNode->position().y, c.start.y, EPS);
        // Slightly more than the 0.5 s entrance (0.3 + 0.125 + 0.075), so the last leg has surely
        // finished.
        Step(0.51f);
        EXPECT_NEAR(pNode->position().x, 100, EPS);
        EXPECT_NEAR(pNode->position().y, 200, EPS);
    }
}

}  // namespace
