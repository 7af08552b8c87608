#include "ScriptPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "AutoplayBot.h"
#include "BoardProbe.h"
#include "HostOptions.h"
#include "app/AppDataAccessHelper.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "dialogs/PopUpDialogLeaderboard.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/platform/Application.h"
#include "engine/scene/Node.h"
#include "game/model/DailyChallenge.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextField.h"
#include "game/SpotEntity.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "ui/CustomKeyboardTTF.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

// Null while no track scene is running, so callers must check the result before using it.
CTrackHUDMainMenu* RunningHUD()
{
    CTrackScene* pcScene = CTrackScene::GetRunning();
    return pcScene != nullptr ? pcScene->GetTrackHUDMainMenu() : nullptr;
}

// The tag of the dialog the back key would reach (7, 8, 9 looked up in that order), 0 for none.
int TopDialogTag()
{
    const eng::Node* pcScreen = CTransitionHelper::getInstance()->GetCurrentSceneChild();
    for (int nTag : {7, 8, 9})
        if (pcScreen != nullptr && pcScreen->childByTag(nTag) != nullptr)
            return nTag;
    return 0;
}

// The cells of every unsolved link: "x,y/x,y;x,y/x,y/x,y", "-" when there is none.
std::string DescribeRuns(const CTrackUserData& model)
{
    std::string strRuns;
    for (int nLink : CBoardProbe::FindUnsolvedLinks(model)) {
        if (!strRuns.empty())
            strRuns += ';';
        std::string strRun;
        for (SIntPoint cell : CBoardProbe::FindLinkRun(model, nLink))
            strRun += (strRun.empty() ? "" : "/") + std::to_string(cell.x) + "," + std::to_string(cell.y);
        strRuns += strRun;
    }
    // The dash keeps the value from being empty, so a reader that splits the probe line into
    // key=value words still finds one here.
    return strRuns.empty() ? "-" : strRuns;
}

// Which frames a run draws. Nobody looks at a headless run but through its screenshots, which draw
// the frames they save; the bot's fast-forward draws every K-th frame; all else draws every frame.
bool IsFrameDrawn(uint64_t nFrame, bool bHeadless, const CAutoplayBot* pcBot)
{
    // Without a bot only the headless flag decides; with one, that flag is ignored.
    if (pcBot == nullptr)
        return !bHeadless;
    const uint64_t nEvery = static_cast<uint64_t>(pcBot->GetFastForward());
    // Draws the last frame of each group: with a fast-forward of 4, frames 3, 7 and 11 are drawn,
    // and with 1 all of them are. The factor must be at least 1, as it is a divisor here.
    return nFrame % nEvery == nEvery - 1;
}

// Spaces and '%' of a free text, escaped so that the probe line stays one word per value.
std::string ProbeWord(const std::string& strText)
{
    std::string strOut;
    for (char c : strText) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // count as control characters, whereas here they pass through unchanged. "A b=1%" becomes
        // "A%20b%3D1%25".
        if (c == '%' || c == ' ' || c == '=' || static_cast<unsigned char>(c) < 0x20) {
            // Room for '%', two hex digits and the terminating zero.
            char szEscape[4];
            std::snprintf(szEscape, sizeof szEscape, "%%%02X", static_cast<unsigned char>(c));
            strOut += szEscape;
        } else {
            strOut += c;
        }
    }
    return strOut;
}

}  // namespace

bool CScriptPlayer::Load(const std::string& strPath)
{
    // Binary mode hands the parser the file's bytes without line-end translation.
    std::ifstream file(strPath, std::ios::binary);
    if (!file) {
        eng::log("script: cannot read %s", strPath.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string strError;
    // Parsed into a local list and moved over only on success, so a failed load leaves the
    // player's commands, position and queue as they were.
    std::vector<SScriptCommand> vecCommands;
    if (!CScriptParser::Parse(text.str(), vecCommands, strError)) {
        eng::log("script: %s: %s", strPath.c_str(), strError.c_str());
        return false;
    }
    m_vecCommands = std::move(vecCommands);
    m_nNext = 0;
    m_vecPending.clear();
    return true;
}

// A queued screenshot counts as pending too, so after a screenshot command this stays false until
// the next frame has handled it.
bool CScriptPlayer::IsFinished() const
{
    return m_nNext >= m_vecCommands.size() && m_vecPending.empty();
}

void CScriptPlayer::OnFrame(uint64_t nFrame)
{
    // Stops at the first command of a later frame, so the list must be in frame order. The index
    // moves on before the command runs, so one that gives up on a missing target is not tried
    // again. A command reached late is timed from the current frame, not from the one it names.
    while (m_nNext < m_vecCommands.size() && m_vecCommands[m_nNext].m_nFrame <= nFrame)
        Run(m_vecCommands[m_nNext++], nFrame);
    // Events are delivered in frame order; those of one frame in the order they were queued.
    size_t nDue = 0;
    while (nDue < m_vecPending.size() && m_vecPending[nDue].m_nFrame <= nFrame)
        ++nDue;
    // The due events leave the queue before any is delivered, so nothing done during delivery can
    // disturb this loop or send an event twice.
    std::vector<SPendingEvent> vecDue(m_vecPending.begin(), m_vecPending.begin() + static_cast<long>(nDue));
    m_vecPending.erase(m_vecPending.begin(), m_vecPending.begin() + static_cast<long>(nDue));
    for (const SPendingEvent& event : vecDue)
        Deliver(event);
}

// All points are resolved before anything is queued. If one target is missing, the whole command
// is logged and dropped, so a drag never begins without its end, and the script carries on with
// the next command.
void CScriptPlayer::Run(const SScriptCommand& command, uint64_t nFrame)
{
    eng::Application& app = eng::context().application();
    std::vector<eng::Vec2> vecPoints;
    for (const SScriptPoint& point : command.m_vecPoints) {
        eng::Vec2 ptAt;
        if (!ResolvePoint(point, ptAt)) {
            eng::log("script: line %d: @%s is not on screen at frame %llu", command.m_nLine,
                     point.m_strTarget.c_str(), static_cast<unsigned long long>(nFrame));
            return;
        }
        vecPoints.push_back(ptAt);
    }
    switch (command.m_eOp) {
    case EScriptOp::Tap:
        Queue({nFrame, EScriptOp::Down, 0, vecPoints[0], {}, false});
        // The finger comes up where it went down, even if the target has moved meanwhile. A tap on
        // frame 30 with a hold of 2 queues Down for 30 and Up for 32.
        Queue({nFrame + static_cast<uint64_t>(command.m_nCount), EScriptOp::Up, 0, vecPoints[0], {}, false});
        break;
    case EScriptOp::Drag:
        RunDrag(vecPoints, nFrame, command.m_nCount);
        break;
    case EScriptOp::Down:
    case EScriptOp::Move:
    case EScriptOp::Up:
        Queue({nFrame, command.m_eOp, command.m_nCount, vecPoints[0], {}, false});
        break;
    case EScriptOp::Key:
        // Keys skip the queue, so they are injected ahead of touches due on the same frame. Any
        // name other than the first three ends up as Enter.
        app.injectKey(command.m_strText == "back"        ? eng::KeyCode::Back
                      : command.m_strText == "menu"      ? eng::KeyCode::Menu
                      : command.m_strText == "backspace" ? eng::KeyCode::Backspace
                                                         : eng::KeyCode::Enter);
        break;
    case EScriptOp::Text: {
        // Splits the text at newlines: "ab\ncd" is sent as the text "ab", an Enter key, then the
        // text "cd". Empty pieces are skipped, so two newlines in a row give just two Enter keys.
        size_t nStart = 0;
        for (size_t nBreak; (nBreak = command.m_strText.find('\n', nStart)) != std::string::npos; nStart = nBreak + 1) {
            if (nBreak > nStart)
                app.injectText(command.m_strText.substr(nStart, nBreak - nStart));
            app.injectKey(eng::KeyCode::Enter);
        }
        if (nStart < command.m_strText.size())
            app.injectText(command.m_strText.substr(nStart));
        break;
    }
    case EScriptOp::Minimise:
        app.injectBackground();
        break;
    case EScriptOp::Restore:
        app.injectForeground();
        break;
    case EScriptOp::Screenshot:
        // The frame is drawn after this hook; it is saved at the start of the next one.
        Queue({nFrame + 1, EScriptOp::Screenshot, 0, {}, command.m_strText, false});
        break;
    case EScriptOp::Solve:
        RunSolve(nFrame, command.m_nCount);
        break;
    case EScriptOp::Probe:
        eng::log("script: probe label=%s frame=%llu %s", command.m_strText.c_str(),
                 static_cast<unsigned long long>(nFrame), DescribeGameState().c_str());
        break;
    case EScriptOp::Wait:
        // Sleeps inside the frame hook, which holds up the whole game and not just the script.
        // Touches already queued for this frame are delivered after the sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(command.m_nCount));
        break;
    case EScriptOp::Quit:
        app.quit();
        break;
    }
}

// Needs at least two points, since the first leg is read without a check. With points (0,0),
// (30,0), (30,10) and 4 frames, the running lengths are 0, 30, 40 and the moves land on (10,0),
// (20,0), (30,0) and (30,10).
void CScriptPlayer::RunDrag(const std::vector<eng::Vec2>& vecPoints, uint64_t nStart, int nFrames)
{
    // Positions spaced evenly along the polyline, one per frame.
    std::vector<float> vecLengths{0.0f};
    for (size_t i = 1; i < vecPoints.size(); ++i)
        vecLengths.push_back(vecLengths.back() + vecPoints[i - 1].distance(vecPoints[i]));
    Queue({nStart, EScriptOp::Down, 0, vecPoints.front(), {}, false});
    for (int i = 1; i <= nFrames; ++i) {
        const float fAlong = vecLengths.back() * static_cast<float>(i) / static_cast<float>(nFrames);
        size_t nLeg = 1;
        // Finds the leg holding this distance. The size test keeps the index on the last leg even
        // if rounding pushes the distance past the total length.
        while (nLeg + 1 < vecPoints.size() && vecLengths[nLeg] < fAlong)
            ++nLeg;
        const float fLegLength = vecLengths[nLeg] - vecLengths[nLeg - 1];
        // A leg of no length, from two equal points in a row, would divide by zero; it counts as
        // fully travelled instead.
        const float t = fLegLength > 0.0f ? (fAlong - vecLengths[nLeg - 1]) / fLegLength : 1.0f;
        // The last step takes the end point itself, so rounding cannot leave the finger slightly
        // off it.
        const eng::Vec2 ptAt = i == nFrames ? vecPoints.back()
                                            : vecPoints[nLeg - 1] + (vecPoints[nLeg] - vecPoints[nLeg - 1]) * t;
        Queue({nStart + static_cast<uint64_t>(i), EScriptOp::Move, 0, ptAt, {}, false});
    }
    // Shares its frame with the last Move and must be queued after it, because the queue keeps
    // that order.
    Queue({nStart + static_cast<uint64_t>(nFrames), EScriptOp::Up, 0, vecPoints.back(), {}, false});
}

// Queues the drags for the whole board at once. Links and screen positions are those of the
// current frame, so the board has to stay in place until the last drag ends.
void CScriptPlayer::RunSolve(uint64_t nFrame, int nFrames)
{
    const CTrackUserData* pcModel = CAppDataAccessHelper::m_pcTrackUserData;
    if (pcModel == nullptr)
        return;
    constexpr int GAP_FRAMES = 4;
    uint64_t nStart = nFrame;
    for (int nLink : CBoardProbe::FindUnsolvedLinks(*pcModel)) {
        const std::vector<SIntPoint> vecRun = CBoardProbe::FindLinkRun(*pcModel, nLink);
        eng::Vec2 ptFrom;
        eng::Vec2 ptTo;
        // Skips links without two distinct ends or with an end that has no screen position. The
        // start frame has not advanced yet, so a skipped link leaves no pause.
        if (vecRun.size() < 2 || !CBoardProbe::CellScreenPosition(vecRun.front(), ptFrom) ||
            !CBoardProbe::CellScreenPosition(vecRun.back(), ptTo))
            continue;
        // Goes straight from the first cell of the run to the last; the cells between are not
        // given as points.
        RunDrag({ptFrom, ptTo}, nStart, nFrames);
        // With 12 frames per drag and a start on frame 240, the finger comes up on 252 and the
        // next drag begins on 256.
        nStart += static_cast<uint64_t>(nFrames + GAP_FRAMES);
    }
}

void CScriptPlayer::Queue(const SPendingEvent& event)
{
    // upper_bound finds the place behind events of the same frame, which keeps them in queueing
    // order. With lower_bound, a later Up could slip in ahead of its own Down.
    auto it = std::upper_bound(m_vecPending.begin(), m_vecPending.end(), event,
                               [](const SPendingEvent& a, const SPendingEvent& b) { return a.m_nFrame < b.m_nFrame; });
    m_vecPending.insert(it, event);
}

// Taps, drags and solves arrive here already broken down into Down, Move and Up.
void CScriptPlayer::Deliver(const SPendingEvent& event)
{
    eng::Application& app = eng::context().application();
    switch (event.m_eOp) {
    case EScriptOp::Down:
        app.injectTouch(eng::TouchPhase::Began, event.m_nFinger, event.m_ptLocation);
        break;
    case EScriptOp::Move:
        app.injectTouch(eng::TouchPhase::Moved, event.m_nFinger, event.m_ptLocation);
        break;
    case EScriptOp::Up:
        app.injectTouch(eng::TouchPhase::Ended, event.m_nFinger, event.m_ptLocation);
        break;
    case EScriptOp::Screenshot:
        // For screenshots the key string carries the file path. The line is logged only if saving
        // succeeded.
        if (app.saveScreenshot(event.m_strKey))
            eng::log("script: screenshot %s", event.m_strKey.c_str());
        break;
    default:
        break;
    }
}

bool CScriptPlayer::ResolvePoint(const SScriptPoint& point, eng::Vec2& out)
{
    if (point.m_strTarget.empty()) {
        out.x = point.m_bXShare ? point.m_fX * SCREEN_SIZE_WIDTH / 100.0f : point.m_fX;
        out.y = point.m_bYShare ? point.m_fY * SCREEN_SIZE_HEIGHT / 100.0f : point.m_fY;
        return true;
    }
    SIntPoint cell;
    if (std::sscanf(point.m_strTarget.c_str(), "cell:%d,%d", &cell.x, &cell.y) == 2)
        return CBoardProbe::CellScreenPosition(cell, out);
    const CTrackUserData* pcModel = CAppDataAccessHelper::m_pcTrackUserData;
    CTrackBoardLayer* pcBoard = pcModel != nullptr ? pcModel->m_pcTrackBoardLayer : nullptr;
    CTrackHUDMainMenu* pcHUD = RunningHUD();
    if (point.m_strTarget == "today" || point.m_strTarget == "alltime") {
        const eng::Node* pcScreen = CTransitionHelper::getInstance()->GetCurrentSceneChild();
        const auto* pcDialog = pcScreen != nullptr
            ? dynamic_cast<const CPopUpDialogLeaderboard*>(pcScreen->childByTag(CPopUpDialogLeaderboard::DIALOG_TAG))
            : nullptr;
        return pcDialog != nullptr &&
            CBoardProbe::NodeScreenCentre(pcDialog->GetSwitch(point.m_strTarget == "today"
                                                                  ? CPopUpDialogLeaderboard::SWITCH_TODAY
                                                                  : CPopUpDialogLeaderboard::SWITCH_ALL_TIME),
                                          out);
    }
    if (point.m_strTarget == "freeze")
        return pcBoard != nullptr && CBoardProbe::NodeScreenCentre(pcBoard->GetFreezeButton(), out);
    if (pcHUD == nullptr)
        return false;
    if (point.m_strTarget == "pause")
        return CBoardProbe::NodeScreenCentre(pcHUD->GetPauseButton(), out);
    if (point.m_strTarget == "name")
        return pcHUD->GetNameField() != nullptr &&
               CBoardProbe::NodeScreenCentre(pcHUD->GetNameField()->GetTextField(), out);
    static const std::pair<const char*, CTrackHUDMainMenu::ETitleButton> s_aButtons[] = {
        {"play", CTrackHUDMainMenu::TITLE_BUTTON_PLAY},
        {"moregames", CTrackHUDMainMenu::TITLE_BUTTON_MORE_GAMES},
        {"share", CTrackHUDMainMenu::TITLE_BUTTON_SHARE},
        {"like", CTrackHUDMainMenu::TITLE_BUTTON_LIKE},
        {"gameservices", CTrackHUDMainMenu::TITLE_BUTTON_GAME_SERVICES},
        {"settings", CTrackHUDMainMenu::TITLE_BUTTON_SETTING},
        {"leaderboard", CTrackHUDMainMenu::TITLE_BUTTON_LEADERBOARD},
        {"daily", CTrackHUDMainMenu::TITLE_BUTTON_DAILY},
    };
    for (const auto& [pszName, eButton] : s_aButtons)
        if (point.m_strTarget == pszName)
            return CBoardProbe::NodeScreenCentre(pcHUD->GetTitleButton(eButton), out);
    static const std::pair<const char*, CTrackHUDMainMenu::EGameOverButton> s_aResultButtons[] = {
        {"scoreshare", CTrackHUDMainMenu::GAME_OVER_BUTTON_SHARE},
        {"retry", CTrackHUDMainMenu::GAME_OVER_BUTTON_RETRY},
        {"rate", CTrackHUDMainMenu::GAME_OVER_BUTTON_RATE},
        {"close", CTrackHUDMainMenu::GAME_OVER_BUTTON_CLOSE},
    };
    for (const auto& [pszName, eButton] : s_aResultButtons)
        if (point.m_strTarget == pszName)
            return CBoardProbe::NodeScreenCentre(pcHUD->GetGameOverButton(eButton), out);
    return false;
}

namespace {

// The results panel's part of a probe.
void DescribeResults(const CTrackHUDMainMenu& cHUD, std::ostream& state)
{
    // The buttons, the panel and the new-best badge are used without null checks, so a running HUD
    // must already have created them, even while they are hidden.
    int nResultButtons = 0;
    for (int i = 0; i < CTrackHUDMainMenu::GAME_OVER_BUTTON_COUNT; ++i)
        nResultButtons += cHUD.GetGameOverButton(static_cast<CTrackHUDMainMenu::EGameOverButton>(i))->isVisible();
    state << " results=" << cHUD.IsGameOverShown() << " panel=" << cHUD.GetGameOverPanel()->isVisible()
          << " counting=" << cHUD.IsGameOverCounting() << " shownscore=" << cHUD.GetGameOverShownScore()
          << " shownbest=" << cHUD.GetGameOverShownBest() << " newbadge=" << cHUD.GetGameOverNewBest()->isVisible()
          << " resultbuttons=" << nResultButtons;
}

}  // namespace

std::string CScriptPlayer::DescribeGameState()
{
    std::ostringstream state;
    CTransitionHelper* pcHelper = CTransitionHelper::getInstance();
    state << "scene=" << static_cast<int>(pcHelper->GetCurrentScene());
    const CTrackUserData* pcModel = CAppDataAccessHelper::m_pcTrackUserData;
    CCommonUserData* pcCommon = CAppDataAccessHelper::m_pcCommonUserData;
    if (pcModel != nullptr) {
        state << " title=" << pcModel->m_bTitleScreen << " inplay=" << pcModel->m_bInPlay
              << " mode=" << pcModel->m_eGameMode << " daily=" << (pcModel->m_nDailyDay != CDailyChallenge::NO_DAY)
              << " score=" << pcModel->GetScore() << " level=" << pcModel->m_nDifficultyLevel
              << " solved=" << pcModel->m_nCorrectCount << " links=" << CBoardProbe::FindUnsolvedLinks(*pcModel).size()
              << " runs=" << DescribeRuns(*pcModel);
    }
    if (pcCommon != nullptr) {
        state << " best=" << pcCommon->GetBestScore(K_GAME_MODE_MINIGAME)
              << " plays=" << pcCommon->GetTotalPlayGlobal();
        CDailyRecord record = pcCommon->Daily();
        const int nToday = CDailyChallenge::Today();
        state << " today=" << CDailyChallenge::FormatDay(nToday) << " dailycounted=" << record.IsCounted(nToday)
              << " dailyscore=" << record.LastScore() << " streak=" << record.Streak(nToday);
    }
    if (CTrackHUDMainMenu* pcHUD = RunningHUD()) {
        state << " titleshown=" << pcHUD->IsTitleShown() << " playingshown=" << pcHUD->IsPlayingShown()
              << " paused=" << pcHUD->IsPaused() << " pausedbutton=" << pcHUD->IsPausedByButton()
              << " dim=" << pcHUD->GetPlayingDimOpacity()
              << " logo_y=" << (pcHUD->GetLogo() != nullptr ? static_cast<int>(std::lround(pcHUD->GetLogo()->position().y)) : -1);
        DescribeResults(*pcHUD, state);
    }
    if (pcModel != nullptr && pcModel->m_pcTrackBoardLayer != nullptr) {
        const CTrackBoardLayer* pcBoard = pcModel->m_pcTrackBoardLayer;
        int nBlinking = 0;
        for (int y = 0; y < pcModel->m_nGridRows; ++y)
            for (int x = 0; x < pcModel->m_nGridColumns; ++x) {
                const SSpotTouchEntity* pcSpot = pcModel->GetSpot(x, y);
                if (pcSpot->m_nLinkNumber > 0 && pcSpot->m_pcSpotEntity != nullptr &&
                    pcSpot->m_pcSpotEntity->numberOfRunningActions() > 0)
                    ++nBlinking;
            }
        state << " playing=" << pcBoard->m_bPlaying
              << " timeleft_ms=" << static_cast<int>(std::lround(pcBoard->GetTimeLeft() * 1000.0f))
              << " frozen=" << pcBoard->IsFreezeActive() << " freeze=" << pcBoard->IsFreezeAvailable()
              << " gameover=" << pcBoard->IsGameOver() << " blinking=" << nBlinking
              << " boardshown=" << (pcBoard->GetBoardNode() != nullptr && pcBoard->GetBoardNode()->isVisible());
    }
    if (pcCommon != nullptr)
        state << " sfx=" << pcCommon->GetSettingSFX();
    state << " effects=" << eng::context().audio().effectsStarted() << " dialog=" << TopDialogTag();
    if (pcCommon != nullptr)
        state << " name=" << ProbeWord(pcCommon->GetPlayerName());
    return state.str();
}

// Also returns false when the autoplay settings do not parse. Either failure returns before the
// hook is set, so nothing gets played.
bool InstallDesktopDrivers(const SHostOptions& options)
{
    // Static because the hook goes on using both objects after this function has returned.
    static std::unique_ptr<CScriptPlayer> s_pcPlayer;
    static std::unique_ptr<CAutoplayBot> s_pcBot;
    if (!options.m_strScript.empty()) {
        s_pcPlayer = std::make_unique<CScriptPlayer>();
        if (!s_pcPlayer->Load(options.m_strScript))
            return false;
    }
    if (options.m_bAutoplay) {
        SAutoplaySettings settings;
        // Without a given seed the bot gets a random one, so such runs differ from each other.
        settings.m_nSeed = options.m_nSeed.value_or(std::random_device()());
        std::string strError;
        if (!CAutoplayBot::ParseSettings(options.m_vecExtra, settings, strError)) {
            eng::log("autoplay: %s", strError.c_str());
            return false;
        }
        s_pcBot = std::make_unique<CAutoplayBot>(settings);
    }
    const bool bHeadless = options.m_sRun.headless;
    // Set even with neither driver in use, since it also turns drawing off for headless runs. The
    // flag is captured by value so that the hook does not depend on the options outliving this
    // call. With both drivers active, the script acts before the bot on each frame.
    eng::context().application().setFrameHook([bHeadless](uint64_t nFrame) {
        if (s_pcPlayer)
            s_pcPlayer->OnFrame(nFrame);
        if (s_pcBot)
            s_pcBot->OnFrame(nFrame);
        if (!IsFrameDrawn(nFrame, bHeadless, s_pcBot.get()))
            eng::context().application().skipDrawing();
    });
    return true;
}
