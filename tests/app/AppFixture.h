#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/AppDataAccessHelper.h"
#include "app/KeyData.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/SpotData.h"
#include "game/TrackUserData.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"

// The transition helper's root scene running on the stage at 640 x 960, with the texture key and
// spot catalogue installed and a fresh writable folder; the data is the test's fresh game object's.
class AppFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override
    {
        m_writable = std::filesystem::temp_directory_path() / ("wp_app_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_writable);
        eng::context().files().setResourceRoot(WP_ASSET_DIR);
        eng::context().files().setWritablePath(m_writable.string());
        CKeyData cTextureKey;
        CSpotData::getInstance()->init();
        APPLY_CONTENT_SCALE_FACTOR = false;
        ApplyLayoutMetrics(640, 960);
        m_pHelper = CTransitionHelper::getInstance();
        m_pHelper->Establish();
        eng::context().stage().runWithScene(m_pHelper->GetRootScene());
    }
    void TearDown() override
    {
        eng::context().stage().end();
        std::filesystem::remove_all(m_writable);
    }
    void Step(int nFrames = 1)
    {
        for (int i = 0; i < nFrames; ++i) eng::context().stage().step(FRAME);
    }
    eng::Node* Root() const { return m_pHelper->GetRootScene(); }
    eng::Node* FadeLayer() const { return Root()->childByTag(CTransitionHelper::FADE_LAYER_TAG); }

    std::filesystem::path m_writable;
    CCommonUserData& m_cCommon = *CAppDataAccessHelper::m_pcCommonUserData;
    CScoreTableClient& m_cScoreTable = *CAppDataAccessHelper::m_pcScoreTableClient;
    CTrackUserData& m_cTrack = *CAppDataAccessHelper::m_pcTrackUserData;
    CTransitionHelper* m_pHelper = nullptr;
};
