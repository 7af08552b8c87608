/*
 * Checks the shared UI styles at several content scales, and two nodes that decide which touches
 * get past them. The style values follow the display's scale factor at the time of init, so the
 * factor is set first and init is then run on the singleton. The touch tests put a node in the
 * running scene and probe with a listener behind it: whether that listener is called shows whether
 * the node swallowed the touch.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/runtime/Stage.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/core/Display.h"
#include "ui/CustomUI.h"
#include "ui/TouchBlockerNode.h"
#include "ui/TouchableRectNode.h"

namespace {

class CustomUITest : public ::testing::Test {
protected:
    // The style object and the display scale outlive a test, so both go back to scale 1 here, the
    // factor before the init that depends on it.
    void TearDown() override
    {
        eng::context().display().setContentScaleFactor(1.0f);
        CCustomUI::getInstance()->init();
    }
    static CCustomUI* InitAt(float csf)
    {
        eng::context().display().setContentScaleFactor(csf);
        CCustomUI* pUI = CCustomUI::getInstance();
        pUI->init();
        return pUI;
    }
};

// Sizes are design values divided by the scale: a title size of 48 gives 24 at scale 2 and 96 at
// 0.5. An outline of 4 would shrink to 2 at scale 2 but is held at 4, while at 0.5 it grows to 8.
TEST_F(CustomUITest, SizesFollowTheScaleAndStrokesNeverThinBelowDesign)
{
    CCustomUI* pUI = InitAt(2.0f);
    EXPECT_EQ(pUI->m_fontDialogTitle.fontSize, 24);
    EXPECT_EQ(pUI->m_fontDialogTitle.outlineWidth, 4);
    EXPECT_EQ(pUI->m_rectInsetsHudBg, eng::Rect(17, 24.5f, 1, 1));

    pUI = InitAt(0.5f);
    EXPECT_EQ(pUI->m_fontDialogTitle.fontSize, 96);
    EXPECT_EQ(pUI->m_fontDialogTitle.outlineWidth, 8);
    EXPECT_EQ(pUI->m_fontSmallButtonBlue.outlineWidth, 6);

    pUI = InitAt(640.0f / 720.0f);
    EXPECT_EQ(pUI->m_fontPanelText.fontSize, 33) << "30 / 0.8889 cut to an integer";
    EXPECT_FLOAT_EQ(pUI->m_fontDialogTitle.outlineWidth, 4.5f) << "outlines keep their fractions";
}

TEST_F(CustomUITest, DefinitionsCarryFillOutlineAndAlignment)
{
    CCustomUI* pUI = InitAt(1.0f);
    const eng::TextStyle& title = pUI->m_fontDialogTitle;
    EXPECT_EQ(title.fontFile, "font_kronika.ttf");
    EXPECT_EQ(title.textColor, eng::Color4B(255, 255, 255, 255));
    EXPECT_EQ(title.outlineColor, eng::Color4B(195, 110, 0, 255));
    EXPECT_EQ(title.hAlign, eng::TextHAlignment::Center);
    EXPECT_EQ(title.vAlign, eng::TextVAlignment::Top);
    EXPECT_FALSE(title.shadow);
    EXPECT_EQ(pUI->m_fontPanelText.textColor, eng::Color4B(130, 80, 5, 255));
    EXPECT_EQ(pUI->m_fontPanelText.outlineWidth, 0);
    EXPECT_EQ(pUI->m_fontButtonBlue.outlineColor, eng::Color4B(40, 110, 95, 255));
    EXPECT_EQ(pUI->m_fontButtonOrange.outlineColor, eng::Color4B(190, 95, 3, 255));
    EXPECT_EQ(pUI->m_fontListScore.textColor, eng::Color4B(163, 55, 29, 255));
    EXPECT_EQ(pUI->m_rectInsetsTouchSelected, eng::Rect(23, 50, 2, 2));
}

class TouchNodeTest : public StageFixture {
protected:
    // Whether a touch at the point reaches a listener below the nodes under test.
    bool ReachesBelow(const eng::Vec2& at)
    {
        bool bReached = false;
        auto* pBelow = eng::TouchOneByOneListener::create();
        pBelow->onTouchBegan = [&](eng::Touch*, eng::Event*) {
            bReached = true;
            // Being called is all that counts, so the probe declines the touch instead of claiming
            // it.
            return false;
        };
        eng::context().eventDispatcher().addListenerWithFixedPriority(pBelow, 1);
        eng::context().eventDispatcher().handleTouches(eng::TouchPhase::Began, {{0, at}});
        eng::context().eventDispatcher().handleTouches(eng::TouchPhase::Ended, {{0, at}});
        // The callback holds a reference to the local flag, so the listener must be gone before
        // this returns.
        eng::context().eventDispatcher().removeListener(pBelow);
        return bReached;
    }
};

TEST_F(TouchNodeTest, BlockerSwallowsWhileInTheScene)
{
    CTouchBlockerNode* pBlocker = CTouchBlockerNode::create();
    m_pScene->addChild(pBlocker);
    EXPECT_FALSE(ReachesBelow(eng::Vec2(10, 10)));
    pBlocker->removeFromParent();
    EXPECT_TRUE(ReachesBelow(eng::Vec2(10, 10)));
}

// The rectangles are holes in the block: once (0, 0, 100, 100) is added, (50, 50) passes and (150,
// 50) is still stopped.
TEST_F(TouchNodeTest, RectNodeLetsTouchesThroughItsRectanglesOnly)
{
    CTouchableRectNode* pNode = CTouchableRectNode::create();
    m_pScene->addChild(pNode);
    EXPECT_FALSE(ReachesBelow(eng::Vec2(50, 50))) << "without rectangles it blocks everything";
    pNode->AddRect(eng::Rect(0, 0, 100, 100));
    EXPECT_TRUE(ReachesBelow(eng::Vec2(50, 50)));
    EXPECT_FALSE(ReachesBelow(eng::Vec2(150, 50)));
}

}  // namespace
