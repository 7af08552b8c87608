#pragma once
// The real board layer in a running scene, headless: catalogue, sprite sheets, save data in a
// temporary writable folder, touches injected through the event dispatcher, time stepped at 1/60 s.

#include "support/GameUiSetup.h"
#include "base/AppConfig.h"
#include "app/AppDataAccessHelper.h"
#include "app/KeyData.h"
#include "app/TransitionHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Stage.h"
#include "engine/core/Touch.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/core/Display.h"
#include "engine/scene/EventDispatcher.h"
#include "game/CustomMesh.h"
#include "game/SpotData.h"
#include "game/SpotEntity.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "ui/CustomUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

class BoardFixture : public ::testing::Test {
protected:
    static void InstallGame()
    {
        eng::context().display().setFrameSize({640.0f, 960.0f});
        InstallGameUi(640.0f, 960.0f);
        CSpotData::getInstance()->init();
        s_strDir = (std::filesystem::temp_directory_path() / ("wp_board_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(s_strDir);
        eng::context().files().setWritablePath(s_strDir);
        CTransitionHelper::getInstance()->Establish();  // sound effects on
    }

    static void RemoveGame() { std::filesystem::remove_all(s_strDir); }

    void SetUp() override
    {
        InstallGame();
        std::filesystem::remove(s_strDir + "/" + CCommonUserData::SAVE_FILE_NAME);
        m_pCommon = CAppDataAccessHelper::m_pcCommonUserData;
        m_pCommon->ResetData();
        m_pTrack = CAppDataAccessHelper::m_pcTrackUserData;
        m_pScene = eng::Scene::create();
        m_pBoard = CTrackBoardLayer::createTrackBoardLayer(eng::Rect(320.0f, 480.0f, 640.0f, 960.0f), false, nullptr);
        ASSERT_NE(m_pBoard, nullptr);
        m_pScene->addChild(m_pBoard, 1, 1);
        eng::context().stage().runWithScene(m_pScene);
        Step(1.0f / 60);
    }

    void TearDown() override
    {
        eng::context().stage().end();
        RemoveGame();
    }

    void Step(float fSeconds)
    {
        const int nFrames = std::max(1, static_cast<int>(fSeconds * 60.0f + 0.5f));
        for (int i = 0; i < nFrames; ++i) {
            eng::context().stage().step(1.0f / 60);
        }
    }

    // A game in mode 0 up to its first board at the given difficulty step (0: the first board).
    void StartGame(int nStep = 0, long nSeed = 1)
    {
        m_pTrack->m_eGameMode = K_GAME_MODE_MINIGAME;
        m_pBoard->PrepareToPlay();
        Step(3.5f);
        srand48(nSeed);
        m_pTrack->m_nDifficultyStep = nStep;
        m_pBoard->PerformPlaying();
    }

    void Touch(eng::TouchPhase ePhase, int nId, eng::Vec2 point)
    {
        eng::context().eventDispatcher().handleTouches(ePhase, {{nId, point}});
    }
    void Down(eng::Vec2 point, int nId = 0) { Touch(eng::TouchPhase::Began, nId, point); }
    void Move(eng::Vec2 point, int nId = 0) { Touch(eng::TouchPhase::Moved, nId, point); }
    void Up(eng::Vec2 point, int nId = 0) { Touch(eng::TouchPhase::Ended, nId, point); }

    eng::Vec2 Cell(int x, int y) const { return m_pBoard->GetCellPosition(x, y); }

    // The cells of link j in order along the run.
    std::vector<SIntPoint> LinkCells(int j) const
    {
        std::vector<SIntPoint> vecCells;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (m_pTrack->GetSpot(x, y)->m_nLinkNumber == j + 1) {
                    vecCells.push_back({x, y});
                }
            }
        }
        std::sort(vecCells.begin(), vecCells.end(),
                  [](const SIntPoint& a, const SIntPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return vecCells;
    }

    // Drags from the first to the last cell of a list and lifts the finger there.
    void Drag(const std::vector<SIntPoint>& vecCells)
    {
        Down(Cell(vecCells.front().x, vecCells.front().y));
        Move(Cell(vecCells.back().x, vecCells.back().y));
        Up(Cell(vecCells.back().x, vecCells.back().y));
    }

    // Solves every link of the board and waits for the next board.
    void SolveBoard()
    {
        for (int j = 0; j < m_pTrack->m_nLinkCount; ++j) {
            Drag(LinkCells(j));
        }
        Step(0.5f);
    }

    bool IsLineShown() const { return m_pBoard->GetLineMesh()->isVisible(); }
    CSpotEntity* Spot(int x, int y) const { return m_pTrack->GetSpot(x, y)->m_pcSpotEntity; }

    // Effect ids count up by one per effect played, so two probes tell how many played between them.
    static unsigned ProbeEffectId()
    {
        const unsigned id = eng::context().audio().playEffect("sfx_ui.wav");
        eng::context().audio().stopEffect(id);
        return id;
    }

    static inline std::string s_strDir;
    CCommonUserData* m_pCommon = nullptr;
    CTrackUserData* m_pTrack = nullptr;
    eng::Scene* m_pScene = nullptr;
    CTrackBoardLayer* m_pBoard = nullptr;
};
