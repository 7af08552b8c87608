#pragma once
// The game scene showing its title screen on a frame of the given size, with the keys and
// touches a player gives it, for the dialogs opened from the title.

#include <gtest/gtest.h>

#include <filesystem>

#include "../app/AppFixture.h"
#include "app/AdsLayer.h"
#include "app/AppData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "ui/CustomUI.h"

class DialogFixture : public AppFixture {
protected:
    static constexpr int DIALOG_TAG = 7;

    void SetUp() override { StartOnTitle(640, 960); }
    void TearDown() override
    {
        CAppDataAccessHelper::m_pcAppData = nullptr;
        AppFixture::TearDown();
        APPLY_CONTENT_SCALE_FACTOR = false;
        ApplyLayoutMetrics(640, 960);
    }

    void StartOnTitle(float fWidth, float fHeight)
    {
        AppFixture::SetUp();
        APPLY_CONTENT_SCALE_FACTOR = false;
        ApplyLayoutMetrics(fWidth, fHeight);
        CCustomUI::getInstance()->init();
        m_cAppData.m_strCachePath = (m_writable / "cache").string() + "/";
        std::filesystem::create_directories(m_cAppData.m_strCachePath + "screen_shot");
        CAppDataAccessHelper::m_pcAppData = &m_cAppData;
        m_pHelper->GoToScene(K_SCENE_BOOT);
        for (int i = 0; i < 60 && m_pHelper->GetCurrentScene() != K_SCENE_TRACK; ++i) Step();
        ASSERT_EQ(m_pHelper->GetCurrentScene(), K_SCENE_TRACK);
        m_pScene = dynamic_cast<CTrackScene*>(m_pHelper->GetCurrentSceneChild());
        ASSERT_NE(m_pScene, nullptr);
        m_pHUD = m_pScene->GetTrackHUDMainMenu();
        Step(40);
    }

    static void Release(eng::KeyCode eKey) { eng::Stage::instance().eventDispatcher().dispatchKey(eKey, false); }
    static void Tap(const eng::Vec2& at)
    {
        eng::EventDispatcher& events = eng::Stage::instance().eventDispatcher();
        events.handleTouches(eng::TouchPhase::Began, {{0, at}});
        events.handleTouches(eng::TouchPhase::Ended, {{0, at}});
    }
    // Taps the middle of a node, wherever it sits in the tree.
    static void Tap(const eng::Node* pNode)
    {
        Tap(pNode->convertToWorldSpace(eng::Vec2(pNode->contentSize().width * 0.5f, pNode->contentSize().height * 0.5f)));
    }

    eng::Node* Dialog() const { return m_pScene->childByTag(DIALOG_TAG); }
    CAdsLayer* Ads() const { return dynamic_cast<CAdsLayer*>(Root()->childByTag(CTransitionHelper::ADS_LAYER_TAG)); }

    // Effect ids count up by one per effect played, so two probes tell how many played between them.
    static unsigned ProbeEffectId()
    {
        const unsigned id = eng::AudioEngine::instance().playEffect("sfx_ui.wav");
        eng::AudioEngine::instance().stopEffect(id);
        return id;
    }

    CAppData m_cAppData;
    CTrackScene* m_pScene = nullptr;
    CTrackHUDMainMenu* m_pHUD = nullptr;
};
