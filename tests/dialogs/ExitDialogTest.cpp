#include "DialogFixture.h"

#include "dialogs/PopUpDialogExit.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/TrackBoardLayer.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

class ExitDialogTest : public DialogFixture {
protected:
    CPopUpDialogExit* OpenWithBackKey()
    {
        Release(eng::KeyCode::Back);
        auto* pDialog = dynamic_cast<CPopUpDialogExit*>(Dialog());
        EXPECT_NE(pDialog, nullptr);
        Step();
        return pDialog;
    }
};

TEST_F(ExitDialogTest, BackKeyOnTheTitleOpensItOverTheScreenWithTheExitBox)
{
    CPopUpDialogExit* pDialog = OpenWithBackKey();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->localZOrder(), DIALOG_TAG);
    EXPECT_TRUE(Ads()->IsBoxExitShown());
    EXPECT_FLOAT_EQ(pDialog->GetExitButton()->position().x, 320 - 100);
    EXPECT_FLOAT_EQ(pDialog->GetBackButton()->position().x, 320 + 100);
    EXPECT_FLOAT_EQ(pDialog->GetExitButton()->position().y, 480 - 125 - 180);
    EXPECT_EQ(pDialog->GetExitButton()->GetInfoText()->string(), "Exit");

    // The question where the phone's box goes, not a spinner that turns for ever.
    ASSERT_NE(pDialog->GetQuestion(), nullptr);
    EXPECT_EQ(pDialog->GetQuestion()->string(), "Leave the game?");
    const eng::Node* pQuestion = pDialog->GetQuestion();
    EXPECT_EQ(pQuestion->parent()->position(), eng::Vec2(320, 480));
    EXPECT_EQ(pQuestion->convertToWorldSpace(eng::Vec2(pQuestion->contentSize().width * 0.5f, 0)).x, 320);
    EXPECT_LT(pQuestion->parent()->contentSize().width, 640);
    for (eng::Node* pChild : pDialog->children())
        EXPECT_EQ(dynamic_cast<eng::Sprite*>(pChild), nullptr);
}

TEST_F(ExitDialogTest, BackKeyAndBackButtonCloseItAndHideTheBox)
{
    // The second pass also shows that the dialog can be opened again after it was closed with the
    // key.
    for (bool bKey : {true, false}) {
        CPopUpDialogExit* pDialog = OpenWithBackKey();
        ASSERT_NE(pDialog, nullptr);
        if (bKey)
            Release(eng::KeyCode::Back);
        else
            Tap(pDialog->GetBackButton());
        EXPECT_EQ(Dialog(), pDialog) << "it stays while the button finishes its touch";
        Step(2);
        EXPECT_EQ(Dialog(), nullptr) << (bKey ? "key" : "button");
        EXPECT_FALSE(Ads()->IsBoxExitShown());
        EXPECT_TRUE(m_cTrack.m_bTitleScreen);
        EXPECT_FALSE(m_pScene->IsTitleTransition());
    }
}

TEST_F(ExitDialogTest, TouchesOutsideTheButtonsReachNothingUnderneath)
{
    CPopUpDialogExit* pDialog = OpenWithBackKey();
    ASSERT_NE(pDialog, nullptr);
    Tap(m_pHUD->GetPlayButton());
    Tap(m_pHUD->GetTitleButton(CTrackHUDMainMenu::TITLE_BUTTON_SETTING));
    Tap(eng::Vec2(10, 950));
    Step(30);
    EXPECT_EQ(m_cCommon.GetTotalPlayGlobal(), 0) << "no round started";
    EXPECT_TRUE(m_pHUD->IsTitleShown());
    EXPECT_EQ(Dialog(), pDialog) << "still open, and no settings dialog took its tag";
    EXPECT_TRUE(m_cTrack.m_bTitleScreen);
}

TEST_F(ExitDialogTest, ExitAwayFromTheTitleLeavesTheRoundInstead)
{
    CPopUpDialogExit* pDialog = OpenWithBackKey();
    ASSERT_NE(pDialog, nullptr);
    // Cleared only after opening, because the dialog is reached from the title; the exit button
    // must then read the flag when it is tapped.
    m_cTrack.m_bTitleScreen = false;
    Tap(pDialog->GetExitButton());
    EXPECT_TRUE(m_pScene->IsTitleTransition());
    EXPECT_TRUE(m_cCommon.m_bExitedPlay);
    Step(2);
    EXPECT_EQ(Dialog(), nullptr);
}

// Taller screens than the design keep the 125-pixel gap under the box; the rest scales.
class ExitDialogLargeScreenTest : public ExitDialogTest {
protected:
    void SetUp() override { StartOnTitle(1080, 1920); }
};

TEST_F(ExitDialogLargeScreenTest, ButtonsKeepAnUnscaledGapBelowTheBox)
{
    CPopUpDialogExit* pDialog = OpenWithBackKey();
    ASSERT_NE(pDialog, nullptr);
    const float csf = GLOBAL_CONTENT_SCALE_FACTOR;
    ASSERT_LT(csf, 1.0f);
    // Dividing by a factor below 1 enlarges a length: at 0.5, for example, 100 would become 200.
    // The 125 in the next check is left undivided.
    EXPECT_FLOAT_EQ(pDialog->GetExitButton()->position().x, 540 - 100 / csf);
    EXPECT_FLOAT_EQ(pDialog->GetBackButton()->position().y, 960 - 125 - 180 / csf);
}

}  // namespace
