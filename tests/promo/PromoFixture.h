// The game scene on its title screen with the cross-promotion running against a loopback server
// that serves the three-game fixture of promo_catalogue.py. The clock and the installed games are
// the test's; log lines are collected.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../app/AppFixture.h"
#include "app/AppData.h"
#include "dialogs/PopUpDialogPromo.h"
#include "engine/base/Log.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "engine/net/LoopbackServer.h"
#include "scene/TrackScene.h"
#include "services/CrossPromotion.h"
#include "ui/CustomUI.h"
#include "support/TestSetting.h"

// The package ids of the fixture's three games, in catalogue order.
inline constexpr const char* PROMO_PACKAGES[3] = {"com.tavik.bubblebarn", "com.tavik.moonmarket", "com.tavik.snailrace"};

class PromoFixture : public AppFixture {
protected:
    static constexpr int START_TIME = 1700000000;

    void SetUp() override
    {
        AppFixture::SetUp();
        CCustomUI::getInstance()->init();
        CCrossPromotion::SetPromoPopUp(&CPopUpDialogPromo::Show);  // as the title installs it
        m_cAppData.m_strCachePath = (m_writable / "cache").string() + "/";
        for (const char* pszSub : {"screen_shot", "internal_promo", "icon"})
            std::filesystem::create_directories(m_cAppData.m_strCachePath + pszSub);
        eng::context().settings().reload();

        m_root = ServedFolder();
        m_pServer = std::make_unique<eng::testing::LoopbackServer>(m_root.string());
        SetCatalogueAddress("/files/zumbra.plist");

        CCrossPromotion::SetClock([this] { return m_nNow; });
        CCrossPromotion::SetInstalledTest([this](const std::string& s) { return m_setInstalled.count(s) > 0; });
        CCrossPromotion::Establish();
        eng::setLogSink([this](const std::string& strLine) { m_vecLog.push_back(strLine); });

        m_pHelper->GoToScene(K_SCENE_BOOT);
        for (int i = 0; i < 60 && m_pHelper->GetCurrentScene() != K_SCENE_TRACK; ++i) Step();
        ASSERT_EQ(m_pHelper->GetCurrentScene(), K_SCENE_TRACK);
        Step(40);
    }
    void TearDown() override
    {
        eng::setLogSink(nullptr);
        CCrossPromotion::PrepareToShutdown();
        CCrossPromotion::SetPromoPopUp(nullptr);
        CCrossPromotion::SetClock(nullptr);
        CCrossPromotion::SetInstalledTest(nullptr);
        unsetenv("WOBBLEPARADE_PromoCatalogueUrl");
        m_pServer.reset();
        AppFixture::TearDown();
        eng::context().settings().reload();
    }

    // The fixture's files, written once for all tests of the run and removed at its end.
    static std::filesystem::path ServedFolder()
    {
        struct SFolder {
            std::filesystem::path path = std::filesystem::temp_directory_path() /
                                         ("wp_promo_served_" + std::to_string(::getpid()));
            SFolder()
            {
                const std::string strCommand = TestPython() + " " +
                    TestSetting("WP_PROMO_CATALOGUE", WP_SOURCE_DIR "/tests/promo/promo_catalogue.py") + " " +
                    path.string();
                EXPECT_EQ(std::system(strCommand.c_str()), 0);
            }
            ~SFolder() { std::filesystem::remove_all(path); }
        };
        static const SFolder s_folder;
        return s_folder.path;
    }

    void SetCatalogueAddress(const std::string& strPath)
    {
        // The final 1 overwrites the value already set, so a test can change the address halfway
        // through and the next download uses it.
        setenv("WOBBLEPARADE_PromoCatalogueUrl", strPath.empty() ? "" : m_pServer->url(strPath).c_str(), 1);
    }
    // Steps frames (HTTP completions arrive in them) until the condition holds; false after nMs.
    bool StepUntil(const std::function<bool()>& fnDone, int nMs = 10000)
    {
        // Measures real time and not m_nNow, so waiting does not age the eight-hour window. The
        // condition is tested before the deadline: if it already holds, no frame is stepped, and a
        // success in the last frame still counts.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
        while (!fnDone()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return true;
    }
    std::string CachePath(const std::string& strName) const { return m_cAppData.m_strCachePath + strName; }
    bool CatalogueCached() const { return std::filesystem::exists(CachePath(CCrossPromotion::CATALOGUE_FILE)); }
    void DownloadCatalogue()
    {
        // Without this an older file would satisfy the wait below at once. A failed ASSERT leaves
        // this helper but not the test that called it.
        std::filesystem::remove(CachePath(CCrossPromotion::CATALOGUE_FILE));
        CCrossPromotion::MoreGamesGet();
        ASSERT_TRUE(StepUntil([this] { return CatalogueCached(); }));
    }
    eng::Node* Screen() const { return m_pHelper->GetCurrentSceneChild(); }
    // The package of the promo pop-up on screen, "" when there is none.
    std::string PopUpShown() const
    {
        // With no dialog the cast receives null and yields null, which becomes the empty string.
        auto* pcDialog = dynamic_cast<CPopUpDialogPromo*>(Screen()->childByTag(CCrossPromotion::PROMO_DIALOG_TAG));
        return pcDialog ? pcDialog->GetPackageId() : std::string();
    }
    void ClosePopUp()
    {
        if (eng::Node* pcDialog = Screen()->childByTag(CCrossPromotion::PROMO_DIALOG_TAG)) pcDialog->removeFromParent();
    }
    // The pop-up the title shows now ("" for none), once its image had time to arrive.
    std::string ShowTitle()
    {
        // Removes the pop-up left from the call before, which would otherwise be taken for the new
        // answer.
        ClosePopUp();
        CCrossPromotion::InternalCrossPromoPoke();
        // An expected \"\" costs the full 400 ms, since the absence of a pop-up can only be shown
        // by waiting.
        StepUntil([this] { return !PopUpShown().empty(); }, 400);
        return PopUpShown();
    }
    // The paths the server was asked for, in order.
    std::vector<std::string> Requests() const
    {
        // Uses a client of its own and pumps that one alone, so the game does not advance a frame
        // while the list is read.
        eng::HttpClient cClient;
        eng::HttpRequest cRequest;
        cRequest.url = m_pServer->url("/_requests");
        std::string strBody;
        bool bDone = false;
        cClient.send(cRequest, [&](const eng::HttpResponse& r) { strBody = r.body, bDone = true; });
        EXPECT_TRUE(eng::testing::pumpUntil(cClient, [&] { return bDone; }));
        std::vector<std::string> vecPaths;
        // Takes the text up to each line break: \"/a\\n/b\\n\" gives /a and /b, an empty body
        // gives no paths, and a last piece without a line break is left out.
        for (size_t nStart = 0, nEnd; (nEnd = strBody.find('\n', nStart)) != std::string::npos; nStart = nEnd + 1)
            vecPaths.push_back(strBody.substr(nStart, nEnd - nStart));
        return vecPaths;
    }
    int Pivot() { return eng::context().settings().intFor(CCrossPromotion::KEY_PIVOT); }
    int LogCount(const std::string& strPart) const
    {
        int n = 0;
        // A line counts once, however often the text occurs in it.
        for (const std::string& strLine : m_vecLog) n += strLine.find(strPart) != std::string::npos;
        return n;
    }

    void Tap(eng::Vec2 point)
    {
        eng::EventDispatcher& events = eng::context().eventDispatcher();
        // Press and release are in separate frames at the same point, so the scene runs once with
        // the finger down.
        events.handleTouches(eng::TouchPhase::Began, {{0, point}});
        Step();
        events.handleTouches(eng::TouchPhase::Ended, {{0, point}});
        Step();
    }
    // Finger down at `from`, moved in eight steps by `by`, lifted.
    void Drag(eng::Vec2 from, eng::Vec2 by)
    {
        eng::EventDispatcher& events = eng::context().eventDispatcher();
        events.handleTouches(eng::TouchPhase::Began, {{0, from}});
        Step();
        for (int i = 1; i <= 8; ++i) {
            // Positions are reckoned from the start and not added up, so the eighth move lands on
            // from + by, where the finger is then lifted.
            events.handleTouches(eng::TouchPhase::Moved, {{0, from + by * (i / 8.0f)}});
            Step();
        }
        events.handleTouches(eng::TouchPhase::Ended, {{0, from + by}});
        Step();
    }
    static eng::Vec2 WorldCentre(const eng::Node* pcNode)
    {
        const eng::Size size = pcNode->contentSize();
        // The centre is taken in the node's own coordinates and then converted, so it holds for
        // nodes nested at any depth.
        return pcNode->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    CAppData& m_cAppData = *CAppDataAccessHelper::m_pcAppData;
    std::filesystem::path m_root;
    std::unique_ptr<eng::testing::LoopbackServer> m_pServer;
    // Counted in seconds; it stands still until a test changes it.
    int m_nNow = START_TIME;
    std::set<std::string> m_setInstalled;
    // Grows through the whole test, so clear it before counting the lines of a single step.
    std::vector<std::string> m_vecLog;
};
