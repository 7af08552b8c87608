#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/AppConfig.h"
#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"
#include "app/GameApp.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/core/Display.h"
#include "scene/BootScene.h"
#include "services/AdMobX.h"
#include "storage/CommonUserData.h"
#include "ui/SaveFailedNotice.h"

namespace fs = std::filesystem;

namespace {

// Launches a CGameApp on a 720 x 1280 frame with a fresh writable folder ".../files/".
class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folders.
        // The cache folder is made beside "files", so it also falls under m_root and goes away
        // with it.
        m_root = fs::temp_directory_path() / ("wp_launch_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "files");
        eng::context().files().setResourceRoot(WP_ASSET_DIR);
        eng::context().files().setSearchPaths({});
        eng::context().files().setWritablePath((m_root / "files").string());
        eng::context().display().setFrameSize(eng::Size(720, 1280));
        // While this flag is set, ApplyLayoutMetrics keeps the earlier metrics, so it must be
        // cleared for the launch to measure the 720 x 1280 frame.
        APPLY_CONTENT_SCALE_FACTOR = false;
    }
    void TearDown() override
    {
        eng::context().stage().end();
        eng::context().frames().removeAllFrames();
        eng::context().textures().removeAllTextures();
        eng::context().display().setFrameSize(eng::Size(640, 960));
        eng::context().stage().startAnimation();
        APPLY_CONTENT_SCALE_FACTOR = false;
        // Works because the flag was cleared just above; otherwise the 720 x 1280 metrics would
        // leak into later tests.
        ApplyLayoutMetrics(640, 960);
        fs::remove_all(m_root);
    }
    // A save file whose sound setting is off, written as the game writes it.
    void SaveSoundOff()
    {
        CCommonUserData data;
        // The file is written with the configured save key so that the launched application can
        // read the setting back.
        data.SetSaveKey(CAppConfig::Get(CAppConfig::KEY_SAVE));
        data.SetSettingSFX(0);
        data.SaveData();
    }
    void Step(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i) eng::context().stage().step(1.0f / 60.0f);
    }

    fs::path m_root;
};

TEST_F(GameAppTest, LaunchRunsTheStepsInOrderAndBootsIntoTheGameScene)
{
    SaveSoundOff();
    CGameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_NEAR(GLOBAL_CONTENT_SCALE_FACTOR, 640.0f / 720.0f, 1e-5);
    // At scale 640/720 the design is 960 / 0.8889 = 1080 high, which leaves (1280 - 1080) / 2 =
    // 100 below it.
    EXPECT_FLOAT_EQ(DESIGN_PIVOT_BOTTOM, 100.0f);
    EXPECT_EQ(CAppDataAccessHelper::m_pcGameApp, &app);
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData, &app.m_cAppData.m_cUserData.m_cCommonUserData);
    EXPECT_EQ(CAppDataAccessHelper::m_pcKeyData, &app.m_cAppData.m_cKeyData);
    EXPECT_EQ(app.m_cAppData.m_strCachePath, (m_root / "cache").string() + "/");
    EXPECT_TRUE(fs::is_directory(m_root / "cache" / "internal_promo"));

    CCommonUserData& common = app.m_cAppData.m_cUserData.m_cCommonUserData;
    EXPECT_EQ(common.GetSettingSFX(), 0) << "the save data was loaded";
    EXPECT_FLOAT_EQ(eng::context().audio().effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(eng::context().audio().musicVolume(), 0.3f);
    EXPECT_TRUE(common.m_bAdsStarted);
    EXPECT_EQ(AdMobX::sharedAdMobX()->m_pDelegate, &app.m_cAppData.m_cUserData.m_cAdsDelegate);

    CTransitionHelper* pHelper = CTransitionHelper::getInstance();
    EXPECT_EQ(eng::context().stage().runningScene(), pHelper->GetRootScene());
    Step(1);
    EXPECT_NE(dynamic_cast<CBootScene*>(pHelper->GetCurrentSceneChild()), nullptr);
    // The boot layer asks for the game scene on its first update, and the switch then takes 15
    // frames, so 20 steps are enough.
    Step(20);
    EXPECT_EQ(pHelper->GetCurrentScene(), K_SCENE_TRACK);

    // Background stops the frame loop; foreground restarts it.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(eng::context().stage().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(eng::context().stage().isAnimating());

    app.applicationWillTerminate();
    EXPECT_FALSE(common.m_bAdsStarted);
}

// A save that cannot be written shows the player a notice once a run, over whatever screen is up.
TEST_F(GameAppTest, FailedSavesShowOneNoticeARun)
{
    CGameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    Step(21);
    CCommonUserData& common = app.m_cAppData.m_cUserData.m_cCommonUserData;
    eng::Node* pcRoot = CTransitionHelper::getInstance()->GetRootScene();
    const auto notices = [pcRoot] {
        int nCount = 0;
        for (eng::Node* pcChild : pcRoot->children())
            nCount += pcChild->tag() == CSaveFailedNotice::NOTICE_TAG;
        return nCount;
    };
    EXPECT_TRUE(common.SaveData());
    EXPECT_EQ(notices(), 0);

    fs::remove_all(m_root / "files");
    {
        std::ofstream(m_root / "files") << "not a folder";
    }
    EXPECT_FALSE(common.SaveData());
    EXPECT_FALSE(common.SaveData());
    EXPECT_EQ(notices(), 1);
    Step(static_cast<int>((CSaveFailedNotice::SHOWN_TIME + CSaveFailedNotice::FADE_TIME) * 60) + 2);
    EXPECT_EQ(notices(), 0) << "the notice goes by itself";
    EXPECT_FALSE(common.SaveData());
    EXPECT_EQ(notices(), 0) << "once a run";
    app.applicationWillTerminate();
}

TEST_F(GameAppTest, SecondLaunchKeepsTheMetrics)
{
    CGameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    eng::context().display().setFrameSize(eng::Size(640, 960));
    // The first run's stage and transition helper must go before the second launch, which builds
    // its own root scene.
    eng::context().stage().end();
    CTransitionHelper::purgeInstance();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // A fresh calculation for 640 x 960 would give 1.0, so this value shows that the first scale
    // was kept.
    EXPECT_NEAR(GLOBAL_CONTENT_SCALE_FACTOR, 640.0f / 720.0f, 1e-5);
    EXPECT_FLOAT_EQ(SCREEN_SIZE_WIDTH, 640.0f) << "the frame size is read again";
    app.applicationWillTerminate();
}

}  // namespace
