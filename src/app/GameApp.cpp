#include "app/GameApp.h"

#include "base/AppConfig.h"
#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"
#include "app/KeyData.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "base/GameContext.h"
#include "character/CharacterData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/core/Display.h"
#include "engine/render/TextureCache.h"
#include "game/SpotData.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "services/AdMobX.h"
#include "services/AnalyticsX.h"
#include "services/CrossPromotion.h"
#include "services/GameCenterX.h"
#include "services/ParseX.h"
#include "services/ViralX.h"
#include "ui/CustomUI.h"
#include "ui/SaveFailedNotice.h"

#include <array>
#include <string>
#include <vector>

CGameApp::CGameApp() : m_cAppData(*GameContext().m_cAppData.GetOrMake())
{
    GameContext().m_pcGameApp = this;
}

CGameApp::~CGameApp()
{
    if (HasGameContext() && GameContext().m_pcGameApp == this)
        GameContext().m_pcGameApp = nullptr;
}

CGameApp* CGameApp::getInstance()
{
    return FindGameApp();
}

void CGameApp::applicationWillLaunch()
{
    // The textures the first screens load decode on worker threads while the window opens: the
    // compulsory sheets, and the character and emoji sheets CCharacterData::init loads with the
    // board's resources.
    std::array<uint32_t, 4> key{};
    // An unusable key skips only this head start; launching goes on.
    if (!CKeyData::ParseKey(CAppConfig::Get(CAppConfig::KEY_TEXTURE), key)) return;  // reported later
    // The key has to be in place before the worker threads start decoding.
    CKeyData::InstallKey(key);
    std::vector<std::string> files = CTransitionHelper::CompulsoryTextures();
    files.insert(files.end(), {"Character.pvr.ccz", "Emoji.pvr.ccz"});
    eng::context().textures().decodeAhead(files);
}

bool CGameApp::applicationDidFinishLaunching()
{
    eng::Stage& stage = eng::context().stage();
    stage.setAnimationInterval(1.0 / 60.0);

    const eng::Size frame = eng::context().display().frameSize();
    ApplyLayoutMetrics(frame.width, frame.height);

    CCustomUI::getInstance()->init();
    CSpotData::getInstance()->init();

    m_cAppData.Establish();
    CUserData& userData = m_cAppData.m_cUserData;
    CCommonUserData& commonData = userData.m_cCommonUserData;
    userData.LoadAllData();
    // The player hears once a run that a save failed; the log has every one.
    commonData.SetSaveFailedHandler([bShown = false]() mutable {
        if (!bShown)
            bShown = CSaveFailedNotice::Display(CTransitionHelper::getInstance()->GetRootScene());
    });

    CCrossPromotion::Establish();
    CCrossPromotion::InternalCrossPromoGet();

    ViralX* pViral = ViralX::sharedViralX();
    pViral->facebookSetAppId(CAppConfig::Get(CAppConfig::KEY_FACEBOOK_APP_ID).c_str());
    pViral->facebookActivateApp();

    eng::AudioEngine& audio = eng::context().audio();
    audio.setMusicVolume(0.3f * static_cast<float>(commonData.GetSettingBGM()));
    audio.setEffectsVolume(0.6f * static_cast<float>(commonData.GetSettingSFX()));

    commonData.m_bAdsStarted = true;
    AdMobX* pAds = AdMobX::sharedAdMobX();
    const std::string strBoxUnit = CAppConfig::Get(CAppConfig::KEY_AD_UNIT_BOX);
    pAds->setAdUnitIdBoxPause(strBoxUnit.c_str());
    pAds->setAdUnitIdBoxExit(strBoxUnit.c_str());
    pAds->setAdUnitIdInterstitial(CAppConfig::Get(CAppConfig::KEY_AD_UNIT_INTERSTITIAL).c_str());
    pAds->m_pDelegate = &userData.m_cAdsDelegate;

    GameCenterX* pGameCenter = GameCenterX::sharedGameCenterX();
    pGameCenter->setup();
    if (commonData.IsGameCenterSignedIn()) pGameCenter->reSignIn();

    AnalyticsX::sharedAnalyticsX()->reportEvent("screen", "boot", "", "");

    ParseX* pParse = ParseX::sharedParseX();
    pParse->establish();
    pParse->setApplicationIdAndClientKey(CAppConfig::Get(CAppConfig::KEY_PARSE_APPLICATION_ID).c_str(),
                                         CAppConfig::Get(CAppConfig::KEY_PARSE_CLIENT_KEY).c_str());

    CTransitionHelper* pHelper = CTransitionHelper::getInstance();
    pHelper->Establish();
    // The pets' armatures are first needed by the board and the results, not by the boot screen.
    pHelper->SetFirstTrackLoad([] { CCharacterData::getInstance()->init(); });
    stage.runWithScene(pHelper->GetRootScene());
    pHelper->GoToScene(K_SCENE_BOOT);
    return true;
}

void CGameApp::applicationDidEnterBackground()
{
    // Animation stops on every move to the background; the pause below applies only while a game
    // is in play.
    eng::context().stage().stopAnimation();

    if (!m_cAppData.m_cUserData.m_cTrackUserData.m_bInPlay) return;
    // Either the scene or its HUD may be absent, so both are checked before use.
    CTrackScene* pScene = CTrackScene::GetRunning();
    CTrackHUDMainMenu* pHUD = pScene ? pScene->GetTrackHUDMainMenu() : nullptr;
    // Uses the pause button's own handler, with no sender. A game already paused by the button is
    // left as it is.
    if (pHUD && !pHUD->IsPausedByButton()) pHUD->MCB_PlayPause(nullptr);
}

void CGameApp::applicationWillEnterForeground() { eng::context().stage().startAnimation(); }

void CGameApp::applicationWillTerminate()
{
    CCommonUserData& commonData = m_cAppData.m_cUserData.m_cCommonUserData;
    if (commonData.m_bAdsStarted) {
        // Cleared so that a second call does not purge the bridge again.
        commonData.m_bAdsStarted = false;
        AdMobX::purgeAdMobX();
    }
    AnalyticsX::purgeAnalyticsX();
    GameCenterX::purgeGameCenterX();
    ViralX::purgeViralX();
    ParseX::purgeParseX();
    CCrossPromotion::PrepareToShutdown();
    // The transition helper goes before the user data, character data and spot data, so the
    // screens are dealt with while the data still exists.
    CTransitionHelper::purgeInstance();
    m_cAppData.PrepareToShutdown();
    CCharacterData::purgeInstance();
    CSpotData::purgeInstance();
}

void CGameApp::OnNativeInit() { eng::log("CGameApp::OnNativeInit"); }
void CGameApp::OnResumeBegin() { eng::log("CGameApp::OnResumeBegin"); }
void CGameApp::OnResumeEnd() { eng::log("CGameApp::OnResumeEnd"); }
