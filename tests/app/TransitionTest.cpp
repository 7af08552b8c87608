#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/AdsLayer.h"
#include "app/GameLayer.h"
#include "app/KeypadLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/EventDispatcher.h"
#include "scene/BootScene.h"
#include "scene/TrackScene.h"

namespace {

using TransitionTest = AppFixture;

// The cover waits invisible but fully opaque, so a switch can hide the screen at once by making it
// visible.
TEST_F(TransitionTest, RootCarriesFadeKeypadAndAdsLayers)
{
    eng::Node* pFade = FadeLayer();
    ASSERT_NE(pFade, nullptr);
    EXPECT_EQ(pFade->localZOrder(), 11);
    EXPECT_FALSE(pFade->isVisible());
    EXPECT_EQ(pFade->opacity(), 255);
    EXPECT_EQ(pFade->contentSize(), eng::Size(640, 960));
    EXPECT_NE(dynamic_cast<CKeypadLayer*>(Root()->childByTag(12)), nullptr);
    EXPECT_NE(dynamic_cast<CAdsLayer*>(Root()->childByTag(13)), nullptr);
    EXPECT_EQ(m_pHelper->GetCurrentScene(), K_SCENE_NONE);
    EXPECT_EQ(m_pHelper->GetCurrentSceneChild(), nullptr);
}

// With no scene on screen there is nothing to hide, so the first switch skips the cover.
TEST_F(TransitionTest, FirstSwitchLoadsAtOnceAndAddsTheLayerNextFrameWithoutFade)
{
    m_pHelper->GoToScene(K_SCENE_BOOT);
    EXPECT_EQ(m_pHelper->GetNextScene(), K_SCENE_BOOT);
    EXPECT_EQ(Root()->childByTag(K_SCENE_BOOT), nullptr);
    Step();
    eng::Node* pBoot = m_pHelper->GetCurrentSceneChild();
    ASSERT_NE(dynamic_cast<CBootScene*>(pBoot), nullptr);
    EXPECT_EQ(pBoot->localZOrder(), 0);
    EXPECT_EQ(m_pHelper->GetCurrentScene(), K_SCENE_BOOT);
    EXPECT_FALSE(FadeLayer()->isVisible());

    // Asking for the scene that is already current does nothing.
    m_pHelper->GoToScene(K_SCENE_BOOT);
    EXPECT_FALSE(FadeLayer()->isVisible());
    EXPECT_EQ(m_pHelper->GetCurrentSceneChild(), pBoot);
}

TEST_F(TransitionTest, LeavingTheBlackBootScreenTakesTwoFrames)
{
    m_pHelper->GoToScene(K_SCENE_BOOT);
    Step();  // boot layer added
    Step();  // its first update asks for the game scene
    ASSERT_EQ(m_pHelper->GetNextScene(), K_SCENE_TRACK);

    Step();
    EXPECT_TRUE(FadeLayer()->isVisible()) << "the opaque cover shows on the next frame";
    EXPECT_EQ(m_pHelper->GetCurrentSceneChild(), nullptr) << "the boot screen is released at once";
    EXPECT_NE(m_pHelper->GetCurrentScene(), K_SCENE_TRACK);
    Step();
    EXPECT_EQ(m_pHelper->GetCurrentScene(), K_SCENE_TRACK) << "the game scene is built the frame after";
    EXPECT_EQ(FadeLayer()->opacity(), 255);
    ASSERT_NE(dynamic_cast<CTrackScene*>(m_pHelper->GetCurrentSceneChild()), nullptr);

    Step(13);
    EXPECT_FALSE(FadeLayer()->isVisible()) << "the cover fades away over 0.2 s";
    EXPECT_EQ(FadeLayer()->opacity(), 0);
}

TEST_F(TransitionTest, SoundGateFollowsSettingSfx)
{
    m_cCommon.SetSettingSFX(0);
    EXPECT_FALSE(m_pHelper->IsSoundOn());
    // An id of 0 means that no sound was started.
    EXPECT_EQ(m_pHelper->AudioSFXPlay("sfx_ui.wav", false), 0u);
    m_cCommon.SetSettingSFX(1);
    EXPECT_TRUE(m_pHelper->IsSoundOn());
}

TEST_F(TransitionTest, InterstitialAfterEverySecondGameOrWhenForced)
{
    // The index is the number of games played: 0 and 1 give false, 2 true, 3 false, 4 true. An
    // even count is due, except zero. Asking does not change the count, so both questions in the
    // loop see the same number.
    const bool expected[] = {false, false, true, false, true};
    for (int nPlays = 0; nPlays < 5; ++nPlays) {
        EXPECT_EQ(m_pHelper->IsInterstitialDue(false), expected[nPlays]) << nPlays;
        EXPECT_TRUE(m_pHelper->IsInterstitialDue(true)) << nPlays;
        m_cCommon.IncreaseTotalPlayGlobal();
    }
}

// The return value tells whether the call changed anything, so repeating a request gives false.
TEST_F(TransitionTest, AdBoxesChangeStateOnce)
{
    EXPECT_TRUE(m_pHelper->PokeAdsBoxPause(true));
    EXPECT_FALSE(m_pHelper->PokeAdsBoxPause(true));
    EXPECT_TRUE(m_pHelper->PokeAdsBoxPause(false));
    EXPECT_FALSE(m_pHelper->PokeAdsBoxPause(false));
    EXPECT_TRUE(m_pHelper->PokeAdsBoxExit(true));
    EXPECT_TRUE(m_pHelper->PokeAdsBoxExit(false));

    auto* pAds = dynamic_cast<CAdsLayer*>(Root()->childByTag(13));
    ASSERT_NE(pAds, nullptr);
    EXPECT_TRUE(m_pHelper->PokeAdsBannerBottom(true));
    EXPECT_FALSE(m_pHelper->PokeAdsBannerTop(true)) << "one banner at a time";
    // Switching the top banner off reports a change although the bottom one was showing, and it
    // starts the 3 s countdown.
    EXPECT_TRUE(m_pHelper->PokeAdsBannerTop(false));
    EXPECT_FLOAT_EQ(pAds->GetBannerHideCountdown(), 3.0f);
    Step(60);
    EXPECT_NEAR(pAds->GetBannerHideCountdown(), 2.0f, 1e-3);
    // 60 steps took off one second; 120 more would reach zero exactly, and the extra one keeps
    // rounding from leaving a small rest.
    Step(121);
    EXPECT_LE(pAds->GetBannerHideCountdown(), 0.0f);
}

TEST(TransitionWithoutRoot, AdHelpersReportNoChange)
{
    CTransitionHelper* pHelper = CTransitionHelper::getInstance();
    EXPECT_FALSE(pHelper->PokeAdsBoxPause(true));
    EXPECT_FALSE(pHelper->PokeAdsBannerTop(true));
}

// A dialog that counts the keys it receives.
class CCountingDialog : public CGameLayer {
public:
    static CCountingDialog* create()
    {
        auto* p = new CCountingDialog();
        p->init();
        // The pool takes over the reference from new, so callers do not release the dialog.
        p->autorelease();
        return p;
    }
    void OnKeyBack() override { ++m_nBack; }
    void OnKeyMenu() override { ++m_nMenu; }
    int m_nBack = 0;
    int m_nMenu = 0;
};

class KeypadTest : public AppFixture {
protected:
    // Sends the key-up event alone, which is enough for the handlers to act.
    void Release(eng::KeyCode eKey) { eng::context().eventDispatcher().dispatchKey(eKey, false); }
    void EnterGameScene()
    {
        m_pHelper->GoToScene(K_SCENE_BOOT);
        // The boot layer and the switch need about 17 steps; the limit of 60 stops a switch that
        // hangs.
        for (int i = 0; i < 60 && m_pHelper->GetCurrentScene() != K_SCENE_TRACK; ++i) Step();
        ASSERT_EQ(m_pHelper->GetCurrentScene(), K_SCENE_TRACK);
        // Lets the cover fade out, so that the key tests start after the switch has fully ended.
        Step(30);
    }
};

// Two dialogs are open at once. The settings dialog has the lower z-order, 7 against 8, yet it
// gets the key, so the tag order decides and not what is drawn on top.
TEST_F(KeypadTest, BackGoesToTheTopDialogAndMenuIsIgnoredThere)
{
    EnterGameScene();
    eng::Node* pScreen = m_pHelper->GetCurrentSceneChild();
    CCountingDialog* pLeaderboard = CCountingDialog::create();
    CCountingDialog* pSettings = CCountingDialog::create();
    pScreen->addChild(pLeaderboard, 8, 8);
    pScreen->addChild(pSettings, 7, 7);
    // Puts the game in a running round, where Back would start the move to the title if it reached
    // the scene.
    m_cTrack.m_bTitleScreen = false;

    Release(eng::KeyCode::Back);
    Release(eng::KeyCode::Menu);
    // Enter must not count as Back, so the settings dialog still shows one Back after three keys.
    Release(eng::KeyCode::Enter);
    EXPECT_EQ(pSettings->m_nBack, 1) << "tag 7 is looked up first";
    EXPECT_EQ(pSettings->m_nMenu, 0);
    EXPECT_EQ(pLeaderboard->m_nBack, 0);
    auto* pScene = dynamic_cast<CTrackScene*>(pScreen);
    ASSERT_NE(pScene, nullptr);
    EXPECT_FALSE(pScene->IsTitleTransition()) << "the game scene did not hear the key";
}

TEST_F(KeypadTest, BackAndMenuReachTheGameSceneWithoutDialog)
{
    EnterGameScene();
    auto* pScene = dynamic_cast<CTrackScene*>(m_pHelper->GetCurrentSceneChild());
    ASSERT_NE(pScene, nullptr);
    m_cTrack.m_bTitleScreen = false;
    Release(eng::KeyCode::Menu);
    EXPECT_TRUE(pScene->IsTitleTransition()) << "menu leaves the round like back";
    EXPECT_TRUE(m_cTrack.m_bTitleScreen);
}

TEST_F(KeypadTest, KeysDuringTheBootLayerOrASwitchAreIgnored)
{
    m_pHelper->GoToScene(K_SCENE_BOOT);
    Step();
    CCountingDialog* pDialog = CCountingDialog::create();
    m_pHelper->GetCurrentSceneChild()->addChild(pDialog, 9, 9);
    Release(eng::KeyCode::Back);
    EXPECT_EQ(pDialog->m_nBack, 1) << "a dialog answers whatever the screen";
    Step(2);  // the boot layer has been released; the game scene is not there yet
    EXPECT_EQ(m_pHelper->GetCurrentSceneChild(), nullptr);
    Release(eng::KeyCode::Back);  // must not crash
}

TEST_F(KeypadTest, EveryTouchLeavesAFadingDot)
{
    eng::Node* pKeypad = Root()->childByTag(12);
    eng::EventDispatcher& events = eng::context().eventDispatcher();
    // Two fingers go down in one event, and the dots are added in the order of the touches.
    events.handleTouches(eng::TouchPhase::Began, {{0, {100, 200}}, {1, {300, 400}}});
    ASSERT_EQ(pKeypad->childCount(), 2u);
    eng::Node* pDot = pKeypad->children()[0];
    EXPECT_EQ(pDot->position(), eng::Vec2(100, 200));
    EXPECT_EQ(pDot->scale(), 0.0f);
    // Ten frames are about 0.17 s: the dot has grown but is still fading. After 15 frames, 0.25 s,
    // it has been removed.
    Step(10);
    EXPECT_NEAR(pDot->scale(), 1.33f, 1e-3);
    EXPECT_LT(pDot->opacity(), 255);
    Step(5);
    EXPECT_EQ(pKeypad->childCount(), 0u);
    // Lifts both fingers so that the dispatcher is not left with open touches.
    events.handleTouches(eng::TouchPhase::Ended, {{0, {100, 200}}, {1, {300, 400}}});
}

}  // namespace

namespace {

// The helper remembers the music id even when sound is off. Asking for the same id after sound
// comes back therefore starts nothing, and a different id is needed to get music playing.
TEST_F(TransitionTest, MusicFollowsTheSoundSwitchOnlyOnANewId)
{
    eng::AudioEngine& audio = eng::context().audio();
    m_cCommon.SetSettingSFX(0);
    m_pHelper->AudioBGMPlay(K_BGM_MAIN);
    EXPECT_FALSE(audio.isMusicPlaying());
    m_cCommon.SetSettingSFX(1);
    m_pHelper->AudioBGMPlay(K_BGM_MAIN);
    EXPECT_FALSE(audio.isMusicPlaying()) << "the same id again starts nothing";
    EXPECT_NE(m_pHelper->AudioSFXPlay("sfx_ui.wav", false), 0u);
    m_pHelper->AudioBGMPlay(K_BGM_SILENT);
    // On a machine without an audio device music cannot play, so the expected value comes from
    // hasDevice.
    EXPECT_EQ(audio.isMusicPlaying(), audio.hasDevice());
    m_cCommon.SetSettingSFX(0);
    EXPECT_EQ(audio.isMusicPlaying(), audio.hasDevice()) << "switching sound off keeps the music";
    m_pHelper->AudioBGMStop();
    EXPECT_FALSE(audio.isMusicPlaying());
}

}  // namespace
