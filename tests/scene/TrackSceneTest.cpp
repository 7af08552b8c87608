/*
 * Drives the running game scene frame by frame through starting a round, pausing, going back to
 * the title and game over, and checks what each leaves behind. The fixture enters through the boot
 * scene, so a test begins on the title. It then triggers a change on the scene, lets frames pass
 * with Step or counts them with FramesUntil, and reads the outcome from m_cTrack, m_cCommon and
 * the scene's children. Durations are checked as frame counts at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../app/AppFixture.h"
#include "app/AdsLayer.h"
#include "game/TrackBoardLayer.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

class TrackSceneTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_pHelper->GoToScene(K_SCENE_BOOT);
        // The limit of 60 frames keeps a switch that never comes from hanging the run. The
        // assertion below then fails, and gtest skips the test body.
        for (int i = 0; i < 60 && m_pHelper->GetCurrentScene() != K_SCENE_TRACK; ++i) Step();
        m_pScene = dynamic_cast<CTrackScene*>(m_pHelper->GetCurrentSceneChild());
        ASSERT_NE(m_pScene, nullptr);
        Step(15);
    }
    // Frames until the flag reads true (at most nLimit).
    template <class F>
    int FramesUntil(F fnDone, int nLimit = 400)
    {
        // Gives 0 without stepping when the flag already reads true, and nLimit when it never
        // does, so with the default limit a result of 400 means the wait failed.
        int n = 0;
        while (!fnDone() && n < nLimit) {
            Step();
            ++n;
        }
        return n;
    }
    eng::Node* Child(int nTag) const { return m_pScene->childByTag(nTag); }

    CTrackScene* m_pScene = nullptr;
};

TEST_F(TrackSceneTest, BuildsBoardHudAndCoversAndShowsTheTitle)
{
    EXPECT_EQ(Child(1), m_pScene->GetTrackBoardLayer());
    EXPECT_NE(m_pScene->GetTrackBoardLayer(), nullptr);
    EXPECT_EQ(Child(3), m_pScene->GetTrackHUDMainMenu());
    EXPECT_EQ(Child(1)->localZOrder(), 1);
    EXPECT_EQ(Child(3)->localZOrder(), 3);
    // Tag and z-order carry the same number, so one loop variable checks both; 4 and 5 put the
    // covers above the board (1) and the HUD (3).
    for (int nTag : {4, 5}) {
        ASSERT_NE(Child(nTag), nullptr);
        EXPECT_EQ(Child(nTag)->localZOrder(), nTag);
        EXPECT_FALSE(Child(nTag)->isVisible());
        EXPECT_EQ(Child(nTag)->contentSize(), eng::Size(640, 960));
    }
    eng::Layer* pTop = m_pScene->GetTrackHUDMainMenu()->GetTopLayer();
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->parent(), m_pScene->GetTrackHUDMainMenu());
    EXPECT_EQ(pTop->localZOrder(), 8);
    EXPECT_EQ(m_pScene->GetTrackHUDMainMenu()->GetTrackBoardLayer(), m_pScene->GetTrackBoardLayer());
    EXPECT_TRUE(m_cTrack.m_bTitleScreen);
    EXPECT_FALSE(m_cTrack.m_bInPlay);
}

TEST_F(TrackSceneTest, PlayPressedTwiceStartsOneGameAndTheTimerAfterThreePointNineSeconds)
{
    // Set beforehand so that the check for false below proves the start of play cleared it.
    m_cCommon.m_bExitedPlay = true;
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    Step(3);
    // Three frames in, the first press is still in its transition, so this one must not count a
    // second game.
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    EXPECT_EQ(m_cCommon.GetTotalPlayGlobal(), 1);
    EXPECT_TRUE(std::filesystem::exists(m_writable / "data1.bin")) << "the count is saved at once";
    EXPECT_FALSE(m_cTrack.m_bTitleScreen);
    EXPECT_EQ(m_cTrack.m_eGameMode, K_GAME_MODE_MINIGAME);
    EXPECT_FALSE(m_cCommon.m_bExitedPlay);
    EXPECT_TRUE(Child(4)->isVisible());

    // The three frames stepped between the two presses belong to the same wait.
    const int nFrames = 3 + FramesUntil([this] { return m_cTrack.m_bInPlay; });
    // 3.9 s at 60 frames a second is 234 frames.
    EXPECT_NEAR(nFrames, 234, 2) << "0.2 + 0.2 + 3.5 s";
    EXPECT_FALSE(m_pScene->IsPlayTransition());
    EXPECT_TRUE(m_pScene->GetTrackBoardLayer()->m_bPlaying);
    EXPECT_FALSE(Child(4)->isVisible());
}

TEST_F(TrackSceneTest, BackKeyDuringPlayReturnsToTheTitleAndHidesThePauseBox)
{
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    FramesUntil([this] { return m_cTrack.m_bInPlay; });
    auto* pAds = dynamic_cast<CAdsLayer*>(Root()->childByTag(13));
    // The pause box is put up first, so that going back has something to hide.
    m_pHelper->PokeAdsBoxPause(true);

    m_pScene->OnKeyBack();
    // No frame has passed since the key: the flags change inside the call, and only the rebuilding
    // of the title takes the 12 or so frames counted below.
    EXPECT_TRUE(m_pScene->IsTitleTransition());
    EXPECT_EQ(m_cTrack.m_eGameMode, K_GAME_MODE_TITLE);
    EXPECT_TRUE(m_cTrack.m_bTitleScreen);
    EXPECT_FALSE(m_cTrack.m_bInPlay);
    EXPECT_FALSE(m_pScene->GetTrackBoardLayer()->m_bPlaying);
    EXPECT_FALSE(pAds->IsBoxPauseShown());

    m_pScene->OnKeyMenu();  // repeats are ignored until the title is rebuilt
    const int nFrames = FramesUntil([this] { return !m_pScene->IsTitleTransition(); });
    EXPECT_NEAR(nFrames, 12, 1);
    EXPECT_EQ(m_cCommon.GetTotalPlayGlobal(), 1);
}

TEST_F(TrackSceneTest, PausedSceneHoldsItsPendingStep)
{
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    // Paused before any frame has run, so the whole 0.2 s wait is still ahead. The 60 frames
    // stepped next are five times that.
    m_pScene->BroadcastPause(false, true);
    auto* pAds = dynamic_cast<CAdsLayer*>(Root()->childByTag(13));
    EXPECT_TRUE(pAds->IsBoxPauseShown());
    Step(60);
    EXPECT_TRUE(m_pScene->IsPlayTransition()) << "PrepareToPlay waits while paused";
    m_pScene->BroadcastResume(false, true);
    EXPECT_FALSE(pAds->IsBoxPauseShown());
    // The play transition ends when the round is prepared, not when play starts: 0.2 s is 12
    // frames, with one to spare.
    EXPECT_LE(FramesUntil([this] { return !m_pScene->IsPlayTransition(); }), 13);
}

TEST_F(TrackSceneTest, ScreenFlashAndShakeEndWhereTheyStarted)
{
    m_pScene->PokeScreenFlash();
    eng::Node* pFlash = Child(5);
    float fMaxOffset = 0;
    for (int i = 0; i < 20; ++i) {
        Step();
        fMaxOffset = std::max({fMaxOffset, std::fabs(m_pScene->position().x), std::fabs(m_pScene->position().y)});
    }
    // The larger offset of the two axes is kept over all 20 frames: it may reach 2 but must not
    // stay 0, or there was no shake at all.
    EXPECT_LE(fMaxOffset, 2.0f);
    EXPECT_GT(fMaxOffset, 0.0f);
    EXPECT_EQ(m_pScene->position(), eng::Vec2(0, 0));
    EXPECT_FALSE(pFlash->isVisible());
    EXPECT_EQ(pFlash->opacity(), 0);
}

TEST_F(TrackSceneTest, GameOverLeavesPlayAtOnce)
{
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    FramesUntil([this] { return m_cTrack.m_bInPlay; });
    m_pScene->TriggerGameOver(0.0f);
    EXPECT_FALSE(m_cTrack.m_bInPlay);
    Step(30);
}

// Leaving for the title cancels every pending step of the round: a new round starts from its own
// count-down, and nothing of the old one reaches the title or the next round.
TEST_F(TrackSceneTest, BackKeyWhileGettingReadyCancelsTheStartOfPlay)
{
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    Step(60);  // into the count-down
    m_pScene->OnKeyBack();
    // 60 + 240 = 300 frames since the press, and the old round was due at about 234.
    Step(240);  // past the moment the old round would have started
    EXPECT_FALSE(m_cTrack.m_bInPlay);
    EXPECT_TRUE(m_cTrack.m_bTitleScreen);
    EXPECT_FALSE(m_pScene->GetTrackBoardLayer()->m_bPlaying);

    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    EXPECT_NEAR(FramesUntil([this] { return m_cTrack.m_bInPlay; }), 234, 2) << "a full count-down again";
}

TEST_F(TrackSceneTest, BackKeyJustAfterPlayPressedStillAllowsTheNextGame)
{
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    Step(3);  // within the 0.2 s fade, before the round is prepared
    m_pScene->OnKeyBack();
    FramesUntil([this] { return !m_pScene->IsTitleTransition(); });
    // The step that would have ended the transition was cancelled, so the back key must clear the
    // flag itself; otherwise the next press would be ignored as a repeat.
    EXPECT_FALSE(m_pScene->IsPlayTransition());
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    // A game is counted when play is pressed, so the round that was given up before it began
    // counts too.
    EXPECT_EQ(m_cCommon.GetTotalPlayGlobal(), 2);
    EXPECT_LT(FramesUntil([this] { return m_cTrack.m_bInPlay; }), 400);
}

TEST_F(TrackSceneTest, BackKeyBeforeTheResultsCancelsThem)
{
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    FramesUntil([this] { return m_cTrack.m_bInPlay; });
    m_pScene->TriggerGameOver(4.0f);
    Step(30);
    m_pScene->OnKeyBack();
    FramesUntil([this] { return !m_pScene->IsTitleTransition(); });
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    FramesUntil([this] { return m_cTrack.m_bInPlay; });
    Step(300);  // well past where the old results were due
    // Showing the results disables the pause button, so an enabled one shows that the old results
    // never came.
    EXPECT_TRUE(m_pScene->GetTrackHUDMainMenu()->GetPauseButton()->isEnabled());
    EXPECT_TRUE(m_cTrack.m_bInPlay);
}

}  // namespace
