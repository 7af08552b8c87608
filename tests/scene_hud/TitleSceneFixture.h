#pragma once
// The game scene running its title screen on a frame of the given size, entered the way the
// game enters it (boot layer, then the switch), with the cache folder for share pictures.

#include <gtest/gtest.h>

#include <filesystem>

#include "../app/AppFixture.h"
#include "app/AppData.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "ui/CustomUI.h"

class TitleSceneFixture : public AppFixture {
protected:
    void SetUp() override { StartOnTitle(640, 960); }
    void TearDown() override
    {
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
        m_pHelper->GoToScene(K_SCENE_BOOT);
        for (int i = 0; i < 60 && m_pHelper->GetCurrentScene() != K_SCENE_TRACK; ++i) Step();
        ASSERT_EQ(m_pHelper->GetCurrentScene(), K_SCENE_TRACK);
        m_pScene = dynamic_cast<CTrackScene*>(m_pHelper->GetCurrentSceneChild());
        ASSERT_NE(m_pScene, nullptr);
        m_pHUD = m_pScene->GetTrackHUDMainMenu();
        Step(40);
    }

    CAppData& m_cAppData = *CAppDataAccessHelper::m_pcAppData;
    CTrackScene* m_pScene = nullptr;
    CTrackHUDMainMenu* m_pHUD = nullptr;
};
