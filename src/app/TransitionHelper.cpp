#include "app/TransitionHelper.h"

#include <array>

#include "app/AdsLayer.h"
#include "app/AppDataAccessHelper.h"
#include "app/KeypadLayer.h"
#include "base/LayoutMetrics.h"
#include "base/GameContext.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Stage.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Scheduler.h"
#include "scene/BootScene.h"
#include "scene/TrackScene.h"
#include "services/AdMobX.h"
#include "services/AnalyticsX.h"
#include "storage/CommonUserData.h"
#include "ui/CustomAction.h"

namespace {
// A frame list and the texture it cuts up; the texture name is also the cache key that shows
// whether the sheet is loaded.
struct SSheet {
    const char* pszFrames;
    const char* pszTexture;
};
const std::array<SSheet, 3> COMPULSORY_SHEETS{{
    {"ui_common.plist", "ui_common.pvr.ccz"},
    {"ui_title1.plist", "ui_title1.pvr.ccz"},
    {"ui_title2.plist", "ui_title2.pvr.ccz"},
}};

const float FADE_TIME = 0.2f;

// Null for a value without a file, K_BGM_NONE included, which makes AudioBGMPlay do nothing.
const char* BgmFile(K_BGM eBgm)
{
    switch (eBgm) {
    case K_BGM_SILENT: return "sbgm_silent.mp3";
    case K_BGM_MAIN: return "sbgm_main.mp3";
    default: return nullptr;
    }
}
}  // namespace

CTransitionHelper* CTransitionHelper::getInstance()
{
    CGamePart<CTransitionHelper>& part = GameContext().m_cTransitionHelper;
    if (!part.Get())
        part.Set(new CTransitionHelper(), [](CTransitionHelper* pc) { pc->release(); });
    return part.Get();
}

void CTransitionHelper::purgeInstance()
{
    GameContext().m_cTransitionHelper.Reset();
    eng::context().audio().end();
}

CTransitionHelper::~CTransitionHelper()
{
    // Pending steps hold a raw pointer to this object, so they must be cancelled before it goes
    // away.
    eng::context().scheduler().unscheduleAllForTarget(this);
    if (m_pcRootScene) m_pcRootScene->release();
}

void CTransitionHelper::Establish()
{
    m_pcRootScene = eng::Scene::create();
    // The helper's own reference, given back in the destructor.
    m_pcRootScene->retain();

    LoadCompulsoryTextures();

    // Takes the frame size as it is now, so ApplyLayoutMetrics has to run earlier; before it both
    // sizes are 0.
    m_pcFadeLayer = eng::ColorLayer::create(eng::Color4B(0, 0, 0, 255), SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT);
    m_pcFadeLayer->setCascadeColorEnabled(true);
    m_pcFadeLayer->setCascadeOpacityEnabled(true);
    m_pcFadeLayer->setVisible(false);
    m_pcRootScene->addChild(m_pcFadeLayer, FADE_LAYER_TAG, FADE_LAYER_TAG);

    // Screen layers are added at z-order 0, below all three permanent layers. The fade therefore
    // covers the screen but not the touch dots or the ads.
    m_pcRootScene->addChild(CKeypadLayer::create(), KEYPAD_LAYER_TAG, KEYPAD_LAYER_TAG);
    m_pcRootScene->addChild(CAdsLayer::create(), ADS_LAYER_TAG, ADS_LAYER_TAG);

    // Read once, so the common data must already be registered. While this is null, sound counts
    // as off and only forced interstitials are due.
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
}

eng::Node* CTransitionHelper::GetCurrentSceneChild() const
{
    // A screen layer's tag is its K_SCENE value. During a switch that value still names the
    // removed screen, so the lookup finds nothing until LoadNextScene.
    if (!m_pcRootScene || m_eCurrentScene == K_SCENE_NONE) return nullptr;
    return m_pcRootScene->childByTag(m_eCurrentScene);
}

void CTransitionHelper::LoadCompulsoryTextures()
{
    eng::TextureCache& textures = eng::context().textures();
    for (const SSheet& sheet : COMPULSORY_SHEETS) {
        // A cached texture means the sheet is in place, so repeated calls load only what has been
        // dropped since.
        if (textures.textureForKey(sheet.pszTexture)) continue;
        eng::context().frames().addSpriteFramesWithFile(sheet.pszFrames);
        if (eng::Texture* pTexture = textures.textureForKey(sheet.pszTexture)) pTexture->setAntiAliasTexParameters();
    }
}

std::vector<std::string> CTransitionHelper::CompulsoryTextures()
{
    std::vector<std::string> files;
    for (const SSheet& sheet : COMPULSORY_SHEETS) files.emplace_back(sheet.pszTexture);
    return files;
}

void CTransitionHelper::TriggerReloadSceneRecources()
{
    ScheduleStep(&CTransitionHelper::PerformReloadSceneRecources, FADE_TIME, "PerformReloadSceneRecources");
}

void CTransitionHelper::PerformReloadSceneRecources() { LoadCompulsoryTextures(); }

// Passing this as the target is what lets the destructor cancel a step that has not run yet.
void CTransitionHelper::ScheduleStep(void (CTransitionHelper::*pfnStep)(), float fDelay, const char* pszKey)
{
    eng::context().scheduler().scheduleOnce([this, pfnStep](float) { (this->*pfnStep)(); }, this, fDelay,
                                                    false, pszKey);
}

void CTransitionHelper::ScheduleNextStep(void (CTransitionHelper::*pfnStep)(), const char* pszKey)
{
    // Leaving the boot screen, which shows nothing, is not spread over frames: the title comes sooner.
    if (m_eCurrentScene == K_SCENE_BOOT)
        (this->*pfnStep)();
    else
        ScheduleStep(pfnStep, 0.0f, pszKey);
}

void CTransitionHelper::GoToScene(K_SCENE eScene)
{
    if (eScene == m_eCurrentScene) return;
    m_eNextScene = eScene;
    if (m_eCurrentScene == K_SCENE_NONE) {
        LoadResources();
        return;
    }
    // The boot screen is black like the fade layer: fading to black over it would only hold back the title.
    const float fFadeOut = m_eCurrentScene == K_SCENE_BOOT ? 0.0f : FADE_TIME;
    ScheduleStep(&CTransitionHelper::ReleaseCurrentScene, fFadeOut, "ReleaseCurrentScene");
    CCustomAction::PerformTransitionOut(m_pcFadeLayer, 0.0f, fFadeOut);
}

void CTransitionHelper::ReleaseCurrentScene()
{
    m_pcRootScene->removeChildByTag(m_eCurrentScene, true);
    ScheduleNextStep(&CTransitionHelper::ReleaseResources, "ReleaseResources");
}

void CTransitionHelper::ReleaseResources()
{
    if (m_eCurrentScene == K_SCENE_BOOT) CBootScene::releaseResources();
    else if (m_eCurrentScene == K_SCENE_TRACK) CTrackScene::releaseResources();
    eng::context().textures().removeUnusedTextures();
    ScheduleNextStep(&CTransitionHelper::LoadResources, "LoadResources");
}

void CTransitionHelper::LoadResources()
{
    LoadCompulsoryTextures();
    if (m_eNextScene == K_SCENE_BOOT) CBootScene::loadResources();
    else if (m_eNextScene == K_SCENE_TRACK) LoadTrackResources();
    ScheduleStep(&CTransitionHelper::LoadNextScene, 0.0f, "LoadNextScene");
}

void CTransitionHelper::LoadTrackResources()
{
    if (m_fnFirstTrackLoad) {
        const std::function<void()> fnLoad = std::move(m_fnFirstTrackLoad);
        // A moved-from std::function has an unspecified state, so it is cleared explicitly. Doing
        // so before the call keeps the hook from running twice.
        m_fnFirstTrackLoad = nullptr;
        fnLoad();
    }
    CTrackScene::loadResources();
}

void CTransitionHelper::LoadNextScene()
{
    eng::Node* pLayer = nullptr;
    CTrackScene* pTrackScene = nullptr;
    if (m_eNextScene == K_SCENE_BOOT) {
        pLayer = CBootScene::create();
    } else if (m_eNextScene == K_SCENE_TRACK) {
        pTrackScene = CTrackScene::create();
        pLayer = pTrackScene;
    }
    if (pLayer) m_pcRootScene->addChild(pLayer, 0, m_eNextScene);
    // Tested before m_eCurrentScene changes: the first screen had no fade-out, so it gets no
    // fade-in either.
    if (m_eCurrentScene != K_SCENE_NONE) CCustomAction::PerformTransitionIn(m_pcFadeLayer, 0.0f, FADE_TIME);
    m_eCurrentScene = m_eNextScene;
    // Comes last, when the layer is under the root and m_eCurrentScene names it, so
    // GetCurrentSceneChild already returns the track scene while the layers are built.
    if (pTrackScene) pTrackScene->BuildLayers();
}

bool CTransitionHelper::IsSoundOn() const
{
    return m_pcCommonUserData && m_pcCommonUserData->GetSettingSFX() != 0;
}

void CTransitionHelper::AudioBGMPlay(K_BGM eBgm)
{
    if (eBgm == m_eCurrentBGM) return;
    // Remembered even with sound off, so the overload without arguments can start the right track
    // once the setting is on. AudioBGMStop keeps it too, so the same track is restarted through
    // that overload, not this one.
    m_eCurrentBGM = eBgm;
    AudioBGMPlay();
}

void CTransitionHelper::AudioBGMPlay()
{
    if (!IsSoundOn()) return;
    if (const char* pszFile = BgmFile(m_eCurrentBGM)) eng::context().audio().playMusic(pszFile, true);
}

void CTransitionHelper::AudioBGMStop() { eng::context().audio().stopMusic(true); }

unsigned int CTransitionHelper::AudioSFXPlay(const char* pszName, bool bLoop)
{
    if (!IsSoundOn()) return 0;
    return eng::context().audio().playEffect(pszName, bLoop, 1.0f, 0.0f, 1.0f);
}

// Not gated by the setting, so an effect that began before sound was turned off can still be
// stopped.
void CTransitionHelper::AudioSFXStop(unsigned int nEffectId) { eng::context().audio().stopEffect(nEffectId); }

void CTransitionHelper::AudioSFXPreload(const char* pszName)
{
    if (IsSoundOn()) eng::context().audio().preloadEffect(pszName);
}

void CTransitionHelper::AudioSFXUnload(const char* pszName) { eng::context().audio().unloadEffect(pszName); }

void CTransitionHelper::PokeVirality() {}

CAdsLayer* CTransitionHelper::GetAdsLayer() const
{
    if (!m_pcRootScene) return nullptr;
    return dynamic_cast<CAdsLayer*>(m_pcRootScene->childByTag(ADS_LAYER_TAG));
}

bool CTransitionHelper::PokeAdsBoxPause(bool bShow)
{
    CAdsLayer* pAds = GetAdsLayer();
    if (!pAds) return false;
    return bShow ? pAds->BoxPauseStartDisplayAds() : pAds->BoxPauseStopDisplayAds();
}

bool CTransitionHelper::PokeAdsBoxExit(bool bShow)
{
    CAdsLayer* pAds = GetAdsLayer();
    if (!pAds) return false;
    return bShow ? pAds->BoxExitStartDisplayAds() : pAds->BoxExitStopDisplayAds();
}

// The start flag is false for the top and true for the bottom; both positions share one stop call.
bool CTransitionHelper::PokeAdsBannerTop(bool bShow)
{
    CAdsLayer* pAds = GetAdsLayer();
    if (!pAds) return false;
    return bShow ? pAds->BannerStartDisplayAds(false) : pAds->BannerStopDisplayAds();
}

bool CTransitionHelper::PokeAdsBannerBottom(bool bShow)
{
    CAdsLayer* pAds = GetAdsLayer();
    if (!pAds) return false;
    return bShow ? pAds->BannerStartDisplayAds(true) : pAds->BannerStopDisplayAds();
}

bool CTransitionHelper::IsInterstitialDue(bool bForce) const
{
    if (bForce) return true;
    const int nTotalPlay = m_pcCommonUserData ? m_pcCommonUserData->GetTotalPlayGlobal() : 0;
    // A count of 0 is even too, hence the first test: 0 and 3 give false, 4 gives true.
    return nTotalPlay > 0 && nTotalPlay % 2 == 0;
}

// Uses the same rule as PokeAdsInterstitialShow, so the two agree as long as the play count does
// not change between them.
void CTransitionHelper::PokeAdsInterstitialCache(const char* pszName, bool bForce)
{
    if (!IsInterstitialDue(bForce)) return;
    AdMobX::sharedAdMobX()->cacheInterstitial();
    AnalyticsX::sharedAnalyticsX()->reportEvent("ads_logic", "interstitial_caching", pszName, "");
}

void CTransitionHelper::PokeAdsInterstitialShow(const char* pszName, bool bForce)
{
    if (!IsInterstitialDue(bForce)) return;
    AdMobX::sharedAdMobX()->showInterstitial();
    AnalyticsX::sharedAnalyticsX()->reportEvent("ads_logic", "interstitial_showing", pszName, "");
}
