/*
 * Checks a menu item that squashes and darkens its parts while pressed, and how it lays out an
 * image, a frame and a caption. The fixture builds items from bare sized nodes, adds them to the
 * running scene so that their actions advance, and counts callback runs. Tests call the press and
 * release methods directly and then step the stage to let the animation play.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "app/AppDefine.h"
#include "engine/scene/Label.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

class BounceItemTest : public StageFixture {
protected:
    eng::Node* Image(float w, float h, float fScale = 1.0f)
    {
        eng::Node* pImage = eng::Node::create();
        pImage->setContentSize(eng::Size(w, h));
        pImage->setScale(fScale);
        return pImage;
    }
    // The image may be null; the item then gets its size from the frame given to AttachInfo.
    CMenuItemSpriteBounce* Item(eng::Node* pImage)
    {
        CMenuItemSpriteBounce* pItem =
            CMenuItemSpriteBounce::create(pImage, [this](eng::Node*) { ++m_nCalls; }, 1.0f, 1.0f);
        m_pScene->addChild(pItem);
        return pItem;
    }
    eng::Label* Caption() { return eng::Label::createWithSystemFont("Go", "", 20); }
    // Half a second per phase is long enough for either animation to end. Nothing is activated
    // here, so the callback count stays as it was.
    void PressAndRelease(CMenuItemSpriteBounce* pItem)
    {
        pItem->selected();
        Step(0.5f);
        pItem->unselected();
        Step(0.5f);
    }
    int m_nCalls = 0;
};

// The image takes the item's anchor and sits at that fraction of the size: (0.5, 0.5) of 100 x 60
// is (50, 30), and (0.5, 0) is (50, 0). Setting the present image again must leave it attached to
// the item.
TEST_F(BounceItemTest, ImageIsCentredAndGivesTheItemItsSize)
{
    eng::Node* pImage = Image(100, 60);
    CMenuItemSpriteBounce* pItem = Item(pImage);
    EXPECT_EQ(pItem->contentSize(), eng::Size(100, 60));
    EXPECT_EQ(pImage->anchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(pImage->position(), eng::Vec2(50, 30));

    pItem->setNormalImage(pImage);
    EXPECT_EQ(pItem->normalImage(), pImage) << "setting the same image changes nothing";
    EXPECT_EQ(pImage->parent(), pItem);

    pItem->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    EXPECT_EQ(pImage->anchorPoint(), eng::Vec2(0.5f, 0.0f));
    EXPECT_EQ(pImage->position(), eng::Vec2(50, 0)) << "squashes towards its bottom edge";
}

// An image at 1.3 settles at 1.0 after a press, not at its earlier scale, while one at 0.8 returns
// to 0.8.
TEST_F(BounceItemTest, BaseScaleIsTheImageScaleCappedAtOne)
{
    eng::Node* pBig = Image(100, 60, 1.3f);
    CMenuItemSpriteBounce* pBigItem = Item(pBig);
    EXPECT_FLOAT_EQ(pBigItem->GetBaseScale(), 1.0f);
    PressAndRelease(pBigItem);
    EXPECT_FLOAT_EQ(pBig->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(pBig->scaleY(), 1.0f);

    eng::Node* pSmall = Image(100, 60, 0.8f);
    CMenuItemSpriteBounce* pSmallItem = Item(pSmall);
    PressAndRelease(pSmallItem);
    EXPECT_FLOAT_EQ(pSmall->scaleX(), 0.8f);
}

TEST_F(BounceItemTest, PressSquashesAndDarkensReleaseRestores)
{
    eng::Node* pImage = Image(100, 60);
    CMenuItemSpriteBounce* pItem = Item(pImage);
    pItem->selected();
    // 0.12 s is enough to reach the full squash, 0.8 of a base scale of 1.
    Step(0.12f);
    EXPECT_NEAR(pImage->scaleX(), 0.8f, 1e-3);
    EXPECT_EQ(pImage->color(), DARKEN_COLOR);
    pItem->unselected();
    Step(0.03f);
    pItem->selected();  // a press interrupting the release starts from the base scale
    Step(0.12f);
    EXPECT_NEAR(pImage->scaleX(), 0.8f, 1e-3);
    pItem->unselected();
    Step(0.5f);
    EXPECT_EQ(pImage->color(), NORMAL_COLOR);
    EXPECT_EQ(m_nCalls, 0) << "release alone runs no callback";
    pItem->activate();
    EXPECT_EQ(m_nCalls, 1);
}

// With no image the frame defines the item: 160 x 65, both parts centred at (80, 32.5), and the
// item's position untouched. The z orders put the caption above the frame and both below children
// at 0.
TEST_F(BounceItemTest, AttachInfoWithoutImageTakesTheFrameSize)
{
    CMenuItemSpriteBounce* pItem = Item(nullptr);
    pItem->setPosition(300, 200);
    eng::Node* pFrame = Image(160, 65);
    eng::Label* pCaption = Caption();
    pItem->AttachInfo(pCaption, pFrame);
    EXPECT_EQ(pItem->contentSize(), eng::Size(160, 65));
    EXPECT_EQ(pFrame->position(), eng::Vec2(80, 32.5f));
    EXPECT_EQ(pCaption->position(), pFrame->position());
    EXPECT_EQ(pFrame->localZOrder(), -2);
    EXPECT_EQ(pCaption->localZOrder(), -1);
    EXPECT_EQ(pItem->position(), eng::Vec2(300, 200));

    // Caption and frame squash together around their centre line.
    pItem->selected();
    Step(0.12f);
    EXPECT_NEAR(pFrame->scaleY(), 0.8f, 1e-3);
    EXPECT_NEAR(pCaption->scaleY(), 0.8f, 1e-3);
}

// Frame and caption start at the image's centre, x = 50, so the width becomes 50 + 160 = 210,
// while the height stays the image's 60 although the frame is 65 high. Growing by 110 about its
// centre, the item has to move right by 55 to 355, which keeps its left edge at 355 - 105 = 250.
TEST_F(BounceItemTest, AttachInfoBesideAnImageGrowsToTheRight)
{
    eng::Node* pImage = Image(100, 60);
    CMenuItemSpriteBounce* pItem = Item(pImage);
    pItem->setPosition(300, 200);
    eng::Node* pFrame = Image(160, 65);
    eng::Label* pCaption = Caption();
    pItem->AttachInfo(pCaption, pFrame);
    EXPECT_EQ(pItem->contentSize(), eng::Size(50 + 160, 60));
    EXPECT_EQ(pFrame->anchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(pFrame->position(), pImage->position());
    EXPECT_EQ(pCaption->anchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(pFrame->localZOrder(), pImage->localZOrder() - 2);
    EXPECT_EQ(pCaption->localZOrder(), pImage->localZOrder() - 1);
    EXPECT_FLOAT_EQ(pItem->position().x, 300 + (210 - 100) * 0.5f) << "the left edge stays put";
}

// The first argument turns darkening on; the second picks the deeper colour and has no effect when
// the first is false.
TEST_F(BounceItemTest, SetDarkenColoursEveryPartAndSticksThroughPresses)
{
    eng::Node* pImage = Image(100, 60);
    CMenuItemSpriteBounce* pItem = Item(pImage);
    eng::Node* pFrame = Image(160, 65);
    eng::Label* pCaption = Caption();
    pItem->AttachInfo(pCaption, pFrame);

    pItem->SetDarken(true, false);
    // The cast gives the braced list a single element type, without which the loop could not
    // deduce it.
    for (eng::Node* pPart : {pImage, pFrame, static_cast<eng::Node*>(pCaption)}) EXPECT_EQ(pPart->color(), DARKEN_COLOR);
    pItem->SetDarken(true, true);
    for (eng::Node* pPart : {pImage, pFrame, static_cast<eng::Node*>(pCaption)})
        EXPECT_EQ(pPart->color(), DARKEN_COLOR_MORE);
    pItem->SetDarken(false, true);
    for (eng::Node* pPart : {pImage, pFrame, static_cast<eng::Node*>(pCaption)}) EXPECT_EQ(pPart->color(), NORMAL_COLOR);

    // Under SetDarken a press ends darkened until the owner colours the button again.
    PressAndRelease(pItem);
    EXPECT_EQ(pImage->color(), DARKEN_COLOR);
    EXPECT_EQ(pCaption->color(), DARKEN_COLOR);
}

}  // namespace
