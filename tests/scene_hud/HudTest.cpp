/*
 * Checks the HUD of the game scene in its title, playing and game-over states. The tests call the
 * HUD's own display methods and button callbacks directly, step frames where an animation has to
 * run, and compare labels, opacities, positions and pause flags. Where the board or the pause
 * state matters, StartRound first takes the scene through a real start of play. A second fixture
 * runs on a wider frame to check the parts of the layout that follow the width.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TitleSceneFixture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/TrackBoardLayer.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "ui/CustomKeyboardTTF.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

// The game scene running its title screen, on a frame of the given size.
class HudTest : public TitleSceneFixture {
protected:
    // StartOnTitle runs AppFixture::SetUp itself, so the base class's SetUp is replaced here and
    // must not be called as well.
    void SetUp() override { StartOnTitle(FrameWidth(), 960); }
    // Virtual so that a derived fixture can change the frame; SetUp runs after construction, so
    // the override is the one that gets called.
    virtual float FrameWidth() const { return 640; }
    void StartRound()
    {
        m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
        // 240 frames, just past the 234 or so that the transition and count-down take.
        Step(60 * 4);
        ASSERT_TRUE(m_cTrack.m_bInPlay);
    }
    int LitChillies() const
    {
        int nLit = 0;
        // Chilli i sets bit i, so the result tells which are lit and not just how many: the first
        // and third give 1 + 4 = 0b101.
        for (int i = 0; i < CTrackHUDMainMenu::CHILLI_COUNT; ++i) nLit += m_pHUD->GetChilli(i)->isVisible() ? 1 << i : 0;
        return nLit;
    }
};

TEST_F(HudTest, TitleShowsAloneWithTheLogoAtRestAndTheStoredName)
{
    EXPECT_TRUE(m_pHUD->IsTitleShown());
    EXPECT_FALSE(m_pHUD->IsPlayingShown());
    EXPECT_FALSE(m_pHUD->GetGameOverLayer()->isVisible());
    EXPECT_FLOAT_EQ(m_pHUD->GetLogoHeight(), 960 - 280);
    EXPECT_FLOAT_EQ(m_pHUD->GetLogo()->position().y, m_pHUD->GetLogoHeight());
    EXPECT_EQ(m_pHUD->GetNameField()->getString(), m_cCommon.GetPlayerName());
    EXPECT_FLOAT_EQ(m_pHUD->GetPlayButton()->position().y, 276);
    EXPECT_FLOAT_EQ(m_pHUD->GetTitleButton(CTrackHUDMainMenu::TITLE_BUTTON_SHARE)->position().y, 52);
}

TEST_F(HudTest, EveryShowingLandsTheLogoAtTheSameHeight)
{
    for (int nShowing = 0; nShowing < 3; ++nShowing) {
        m_pHUD->DisplayTitleScreen();
        // The second call finds the logo on its way. A landing height worked out from the current
        // position would drift, and three rounds would add the drift up.
        Step(6);  // interrupted halfway down
        m_pHUD->DisplayTitleScreen();
        Step(40);
        EXPECT_FLOAT_EQ(m_pHUD->GetLogo()->position().y, m_pHUD->GetLogoHeight()) << nShowing;
    }
}

TEST_F(HudTest, QuickScoreChangesBoinkOnceAndShowTheLastScore)
{
    eng::Label* pScore = m_pHUD->GetScoreLabel();
    m_pHUD->PokeScoreDisplay(1);
    Step(3);
    m_pHUD->PokeScoreDisplay(2);
    Step(3);
    m_pHUD->PokeScoreDisplay(3);
    EXPECT_EQ(pScore->string(), "3");
    // A new change replaces the running boink under its tag; stacked ones would count 3 here.
    EXPECT_EQ(pScore->numberOfRunningActions(), 1u);
    EXPECT_NE(pScore->actionByTag(CTrackHUDMainMenu::SCORE_BOINK_TAG), nullptr);
    Step(12);
    EXPECT_EQ(pScore->actionByTag(CTrackHUDMainMenu::SCORE_BOINK_TAG), nullptr);
    m_pHUD->PokeScoreDisplay(4);
    EXPECT_NE(pScore->actionByTag(CTrackHUDMainMenu::SCORE_BOINK_TAG), nullptr) << "a later change boinks again";
}

TEST_F(HudTest, ChilliesLightOnePerStepReached)
{
    m_pHUD->PerformToPlay();
    EXPECT_EQ(LitChillies(), 0);
    m_pHUD->PokeDifficulty(1);
    // Step 2 is skipped on purpose: each value lights only its own chilli, so the second stays
    // dark, and repeating 3 changes nothing.
    m_pHUD->PokeDifficulty(3);
    m_pHUD->PokeDifficulty(3);
    EXPECT_EQ(LitChillies(), 0b101);
    // Values outside the steps neither light a chilli nor put one out.
    m_pHUD->PokeDifficulty(0);
    m_pHUD->PokeDifficulty(8);
    EXPECT_EQ(LitChillies(), 0b101);
    m_pHUD->PerformToPlay();
    EXPECT_EQ(LitChillies(), 0);
}

TEST_F(HudTest, PauseButtonPausesDimsAndTogglesBack)
{
    StartRound();
    CMenuItemSpriteBounce* pPause = m_pHUD->GetPauseButton();
    eng::Node* pPauseImage = pPause->normalImage();
    // Taken before the pause, so that an equal value ten frames later shows the board's clock
    // standing still and a smaller one after resuming shows it running.
    const float fTimeLeft = m_pScene->GetTrackBoardLayer()->GetTimeLeft();

    m_pHUD->MCB_PlayPause(pPause);
    EXPECT_TRUE(m_pHUD->IsPaused());
    EXPECT_TRUE(m_pHUD->IsPausedByButton());
    EXPECT_NE(pPause->normalImage(), pPauseImage);
    Step(10);
    EXPECT_EQ(m_pHUD->GetPlayingDimOpacity(), DARKEN_LAYER_ALPHA) << "the dim layer fades although the HUD is paused";
    EXPECT_TRUE(m_pScene->isPaused());
    EXPECT_FLOAT_EQ(m_pScene->GetTrackBoardLayer()->GetTimeLeft(), fTimeLeft);

    // The same callback resumes when the round is already paused by the button.
    m_pHUD->MCB_PlayPause(pPause);
    EXPECT_FALSE(m_pHUD->IsPaused());
    EXPECT_FALSE(m_pHUD->IsPausedByButton());
    Step(10);
    EXPECT_EQ(m_pHUD->GetPlayingDimOpacity(), 0);
    // After fading out the dim layer stays visible at opacity 0.
    EXPECT_TRUE(m_pHUD->GetPlayingDimLayer()->isVisible());
    EXPECT_FALSE(m_pScene->isPaused());
    EXPECT_LT(m_pScene->GetTrackBoardLayer()->GetTimeLeft(), fTimeLeft);
}

TEST_F(HudTest, ShowingTheTitleAgainLeavesAPausedRoundRunning)
{
    StartRound();
    // The callback has to work without a sender too.
    m_pHUD->MCB_PlayPause(nullptr);
    Step(10);
    m_pHUD->DisplayTitleScreen();
    EXPECT_FALSE(m_pHUD->IsPaused());
    EXPECT_FALSE(m_pHUD->IsPausedByButton());
    // Read with no frame in between: showing the title clears the dimming at once, where the
    // button fades it over several frames.
    EXPECT_EQ(m_pHUD->GetPlayingDimOpacity(), 0);
    // Both the scene and the HUD must run again, not only the HUD's own flags be cleared, or their
    // actions would stay frozen on the title.
    EXPECT_FALSE(m_pScene->isPaused());
    EXPECT_FALSE(m_pHUD->isPaused());
    EXPECT_TRUE(m_pHUD->IsTitleShown());
}

TEST_F(HudTest, GameOverDisablesPauseAndTheNextRoundRestoresIt)
{
    StartRound();
    // Pausing and resuming first shows that a round that was paused once still ends and restarts
    // normally.
    m_pHUD->MCB_PlayPause(nullptr);
    m_pHUD->MCB_PlayPause(nullptr);
    m_pHUD->DisplayGameOver();
    EXPECT_TRUE(m_pHUD->GetGameOverLayer()->isVisible());
    EXPECT_FALSE(m_pHUD->GetPauseButton()->isEnabled());
    m_pHUD->PrepareToPlay();
    EXPECT_TRUE(m_pHUD->GetPauseButton()->isEnabled());
    EXPECT_TRUE(m_pHUD->IsPlayingShown());
    EXPECT_FALSE(m_pHUD->GetGameOverLayer()->isVisible());
    EXPECT_EQ(m_pHUD->GetScoreLabel()->string(), "");
}

TEST_F(HudTest, AnEmptyNameIsRefusedAndAnyOtherStored)
{
    const std::string strStored = m_cCommon.GetPlayerName();
    // The field is cleared before the call, so the refusal has to put the stored name back into
    // it.
    m_pHUD->GetNameField()->setString("");
    m_pHUD->ACB_SaveLeaderboardName("");
    EXPECT_EQ(m_pHUD->GetNameField()->getString(), strStored);
    EXPECT_EQ(m_cCommon.GetPlayerName(), strStored);
    m_pHUD->ACB_SaveLeaderboardName("Ava");
    EXPECT_EQ(m_cCommon.GetPlayerName(), "Ava");
}

TEST_F(HudTest, EachSharePressWritesTheTitlePicture)
{
    const std::filesystem::path path = m_cAppData.m_strCachePath + "screen_shot/panel_title.png";
    m_pHUD->TriggerSharingScreenShot();
    // No frame has passed since the press: the picture is written within the call.
    ASSERT_TRUE(std::filesystem::exists(path));
    // Removed so that only a second write can make it exist again.
    std::filesystem::remove(path);
    Step(10);
    m_pHUD->TriggerSharingScreenShot();
    EXPECT_TRUE(std::filesystem::exists(path)) << "a second press within 0.66 s writes again";
    // One second, so that whatever the second press left waiting 0.66 s runs out inside the test.
    Step(60);
}

TEST_F(HudTest, TheTitleCopyHoldsBackgroundLogoAndPlayPictureOnly)
{
    eng::Node* pCopy = m_pHUD->CreatePanelTitleDummy();
    EXPECT_EQ(pCopy->contentSize(), eng::Size(640, 960));
    EXPECT_EQ(pCopy->position(), eng::Vec2(320, 480));
    ASSERT_EQ(pCopy->childCount(), 4u);
    ASSERT_NE(pCopy->childByTag(CTrackHUDMainMenu::TITLE_BACKGROUND_TAG), nullptr);
    ASSERT_NE(pCopy->childByTag(CTrackHUDMainMenu::TITLE_LOGO_TAG), nullptr);
    ASSERT_NE(pCopy->childByTag(CTrackHUDMainMenu::TITLE_PLAY_PICTURE_TAG), nullptr);
    EXPECT_FLOAT_EQ(pCopy->childByTag(CTrackHUDMainMenu::TITLE_LOGO_TAG)->position().y, m_pHUD->GetLogoHeight());
    EXPECT_FLOAT_EQ(pCopy->childByTag(CTrackHUDMainMenu::TITLE_PLAY_PICTURE_TAG)->position().y, 302);
    // The copy comes detached from the scene, centred on a 640 by 960 frame.
    EXPECT_EQ(pCopy->parent(), nullptr);
}

// A frame wider than the design ratio stretches the background and lifts the share button.
class WideHudTest : public HudTest {
protected:
    float FrameWidth() const override { return 960; }
};

TEST_F(WideHudTest, BackgroundAndShareButtonFollowTheWidthRatio)
{
    const float r = 960.0f / 640.0f;
    // With r = 960 / 640 = 1.5 the button rises from 52 to 78.
    EXPECT_FLOAT_EQ(m_pHUD->GetTitleButton(CTrackHUDMainMenu::TITLE_BUTTON_SHARE)->position().y, 52 * r);
    eng::Node* pBackground = m_pHUD->GetTitleLayer()->childByTag(CTrackHUDMainMenu::TITLE_BACKGROUND_TAG);
    ASSERT_NE(pBackground, nullptr);
    EXPECT_FLOAT_EQ(pBackground->scale(), r);
    EXPECT_FLOAT_EQ(pBackground->position().x, 480);
    // Half the scaled height: a picture placed by its centre then has its lower edge at 0 whatever
    // the ratio.
    EXPECT_FLOAT_EQ(pBackground->position().y, pBackground->contentSize().height * 0.5f * r);
}

}  // namespace
