#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/AppDefine.h"
#include "engine/base/RefCounted.h"

namespace eng {
class Node;
class Scene;
class ColorLayer;
}  // namespace eng

class CCommonUserData;
class CAdsLayer;

// Owns the persistent root scene and switches the screen layer under it behind a black fade,
// spreading release and load over scheduler ticks. Also the one gateway for music, sound effects
// (gated by the "SettingSFX" setting) and ad requests. Main thread only.
class CTransitionHelper : public eng::RefCounted {
public:
    // Local z-order and tag of the permanent root children.
    static constexpr int FADE_LAYER_TAG = 11;
    static constexpr int KEYPAD_LAYER_TAG = 12;
    static constexpr int ADS_LAYER_TAG = 13;

    static CTransitionHelper* getInstance();
    // Releases the root scene and ends the audio engine.
    static void purgeInstance();

    // Builds the root scene with the fade, keypad and ads layers. Call once, before the root
    // scene is handed to the engine.
    void Establish();
    eng::Scene* GetRootScene() const { return m_pcRootScene; }

    // Asks for a switch to another screen layer; returns at once.
    void GoToScene(K_SCENE eScene);
    K_SCENE GetCurrentScene() const { return m_eCurrentScene; }
    K_SCENE GetNextScene() const { return m_eNextScene; }
    // The screen layer now under the root (the one dialogs are added to), or null.
    eng::Node* GetCurrentSceneChild() const;

    void LoadCompulsoryTextures();
    // Runs once, the first time the game scene's resources load (the app loads there what only
    // the game scene needs, so that the boot screen comes up sooner).
    void SetFirstTrackLoad(std::function<void()> fnLoad) { m_fnFirstTrackLoad = std::move(fnLoad); }
    // The texture files of the compulsory sprite sheets.
    static std::vector<std::string> CompulsoryTextures();
    // Reloads the compulsory sprite sheets once, 0.2 s later.
    void TriggerReloadSceneRecources();

    void AudioBGMPlay(K_BGM eBgm);
    void AudioBGMPlay();
    void AudioBGMStop();
    // Returns the effect id, 0 when sound is off.
    unsigned int AudioSFXPlay(const char* pszName, bool bLoop = false);
    void AudioSFXStop(unsigned int nEffectId);
    void AudioSFXPreload(const char* pszName);
    void AudioSFXUnload(const char* pszName);

    // Hook called when the title shows again after the player left a round; does nothing.
    void PokeVirality();

    // Each returns whether the ads layer changed its state.
    bool PokeAdsBoxPause(bool bShow);
    bool PokeAdsBoxExit(bool bShow);
    bool PokeAdsBannerTop(bool bShow);
    bool PokeAdsBannerBottom(bool bShow);
    // Cache / show an interstitial when forced or after every second game ("TotalPlayGlobal").
    void PokeAdsInterstitialCache(const char* pszName, bool bForce);
    void PokeAdsInterstitialShow(const char* pszName, bool bForce);
    // The audio gate: the "SettingSFX" setting of the common data is not 0.
    bool IsSoundOn() const;
    // The interstitial rule: forced, or "TotalPlayGlobal" above 0 and even.
    bool IsInterstitialDue(bool bForce) const;

private:
    CTransitionHelper() = default;
    ~CTransitionHelper() override;

    CAdsLayer* GetAdsLayer() const;
    void ScheduleStep(void (CTransitionHelper::*pfnStep)(), float fDelay, const char* pszKey);
    // The step after the current one: on the next frame, or at once on the way out of the boot screen.
    void ScheduleNextStep(void (CTransitionHelper::*pfnStep)(), const char* pszKey);

    // The switch chain, one step per tick.
    void ReleaseCurrentScene();
    void ReleaseResources();
    void LoadResources();
    void LoadTrackResources();
    void LoadNextScene();
    void PerformReloadSceneRecources();

    eng::Scene* m_pcRootScene = nullptr;
    K_SCENE m_eCurrentScene = K_SCENE_NONE;
    K_SCENE m_eNextScene = K_SCENE_NONE;
    std::function<void()> m_fnFirstTrackLoad;
    eng::ColorLayer* m_pcFadeLayer = nullptr;
    CCommonUserData* m_pcCommonUserData = nullptr;
    K_BGM m_eCurrentBGM = K_BGM_NONE;
};
