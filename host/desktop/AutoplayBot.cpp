#include "AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BoardProbe.h"
#include "app/AppDataAccessHelper.h"
#include "base/LayoutMetrics.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

constexpr double FRAME_RATE = 60.0;
// Values of SStep::m_nKind; OnFrame sends a kind other than the first three as the Back key.
constexpr int STEP_DOWN = 0;
constexpr int STEP_MOVE = 1;
constexpr int STEP_UP = 2;
constexpr int STEP_BACK = 3;
// A relaxed hand moves about this many design units a second while it traces.
constexpr double HAND_SPEED = 1100.0;
// Results appear 4.2 s after the time runs out; a player looks at them a moment.
constexpr double RESULTS_LOOK_LOW = 4.6;
constexpr double RESULTS_LOOK_HIGH = 6.0;

// The whole string must be a number: "12x" and the empty string are refused.
bool ParseDouble(const std::string& strText, double& fOut)
{
    char* pEnd = nullptr;
    fOut = std::strtod(strText.c_str(), &pEnd);
    return !strText.empty() && pEnd == strText.c_str() + strText.size();
}

}  // namespace

bool CAutoplayBot::IsSettingName(const std::string& strArg)
{
    return strArg == "--autoplay-error" || strArg == "--autoplay-games" || strArg == "--autoplay-pace" ||
           strArg == "--autoplay-fast";
}

// Arguments with other names are passed over. Values are stored as they are read, so after a
// failure the settings may already hold the earlier ones; a repeated option keeps its last value.
bool CAutoplayBot::ParseSettings(const std::vector<std::string>& vecArgs, SAutoplaySettings& settings,
                                 std::string& strError)
{
    for (size_t i = 0; i < vecArgs.size(); ++i) {
        const std::string& strArg = vecArgs[i];
        if (!IsSettingName(strArg))
            continue;
        double fValue = 0.0;
        if (i + 1 >= vecArgs.size() || !ParseDouble(vecArgs[i + 1], fValue)) {
            strError = strArg + " needs a number";
            return false;
        }
        // Steps over the value, so it is not looked at as an option name.
        ++i;
        if (strArg == "--autoplay-error") {
            if (fValue < 0.0 || fValue > 1.0) {
                strError = "--autoplay-error must lie between 0 and 1";
                return false;
            }
            settings.m_fErrorRate = fValue;
        } else if (strArg == "--autoplay-games") {
            if (fValue < 1.0 || fValue != std::floor(fValue)) {
                strError = "--autoplay-games must be a whole number of at least 1";
                return false;
            }
            settings.m_nGames = static_cast<int>(fValue);
        } else if (strArg == "--autoplay-fast") {
            if (fValue < 1.0 || fValue > 60.0 || fValue != std::floor(fValue)) {
                strError = "--autoplay-fast must be a whole number from 1 to 60";
                return false;
            }
            settings.m_nFastForward = static_cast<int>(fValue);
        } else {
            // IsSettingName let only four names through, so this branch is --autoplay-pace. The
            // lower bound keeps ThinkFrames and PlanDrag from dividing by zero.
            if (fValue < 0.1 || fValue > 100.0) {
                strError = "--autoplay-pace must lie between 0.1 and 100";
                return false;
            }
            settings.m_fPace = fValue;
        }
    }
    return true;
}

// Every random choice draws from this one seeded sequence, so adding or reordering draws changes
// the choices after it.
CAutoplayBot::CAutoplayBot(const SAutoplaySettings& settings)
    : m_settings(settings), m_cRandom(settings.m_nSeed)
{
}

void CAutoplayBot::OnFrame(uint64_t nFrame)
{
    eng::Application& app = eng::context().application();
    // Sends all steps that are due, so skipped frames are caught up in order. Looking only at the
    // front works because the planners append steps by rising frame number.
    while (!m_vecSteps.empty() && m_vecSteps.front().m_nFrame <= nFrame) {
        const SStep step = m_vecSteps.front();
        m_vecSteps.erase(m_vecSteps.begin());
        switch (step.m_nKind) {
        case STEP_DOWN:
            app.injectTouch(eng::TouchPhase::Began, 0, step.m_ptLocation);
            break;
        case STEP_MOVE:
            app.injectTouch(eng::TouchPhase::Moved, 0, step.m_ptLocation);
            break;
        case STEP_UP:
            app.injectTouch(eng::TouchPhase::Ended, 0, step.m_ptLocation);
            break;
        default:
            app.injectKey(eng::KeyCode::Back);
            break;
        }
    }
    if (m_vecSteps.empty() && nFrame >= m_nBusyUntil)
        Observe(nFrame);
}

// Plans at most one action for the current screen. The order of the checks matters: a finished
// game is handled before the title, pause and board states. Where nothing can be done it returns
// without planning, and the next frame looks again.
void CAutoplayBot::Observe(uint64_t nFrame)
{
    CTrackScene* pcScene = CTrackScene::GetRunning();
    if (pcScene == nullptr || pcScene->IsTitleTransition() || pcScene->IsPlayTransition())
        return;
    CTrackHUDMainMenu* pcHUD = pcScene->GetTrackHUDMainMenu();
    CTrackBoardLayer* pcBoard = pcScene->GetTrackBoardLayer();
    CTrackUserData* pcModel = CAppDataAccessHelper::m_pcTrackUserData;
    if (pcHUD == nullptr || pcBoard == nullptr || pcModel == nullptr)
        return;

    if (pcBoard->IsGameOver()) {
        // Counts each game once, though this state is seen again if the Back key had no effect.
        // The flag is cleared when the title screen is back.
        if (!m_bGameOverSeen) {
            m_bGameOverSeen = true;
            ++m_nGamesPlayed;
            eng::log("autoplay: game %d over: score %d, best %d", m_nGamesPlayed, pcModel->GetScore(),
                     CAppDataAccessHelper::m_pcCommonUserData->GetBestScore(K_GAME_MODE_MINIGAME));
            PlanBackKey(nFrame + ThinkFrames(Uniform(RESULTS_LOOK_LOW, RESULTS_LOOK_HIGH)));
        } else {
            PlanBackKey(nFrame + ThinkFrames(1.0));  // the last press fell into a transition
        }
        return;
    }
    if (pcModel->m_bTitleScreen && pcHUD->IsTitleShown()) {
        m_bGameOverSeen = false;
        // A game count of 0 means no limit.
        if (m_settings.m_nGames > 0 && m_nGamesPlayed >= m_settings.m_nGames) {
            // Frames may still arrive after quit(), so the request is made only once.
            if (!m_bQuitRequested) {
                m_bQuitRequested = true;
                eng::log("autoplay: %d games played", m_nGamesPlayed);
                eng::context().application().quit();
            }
            return;
        }
        eng::Vec2 ptPlay;
        if (CBoardProbe::NodeScreenCentre(pcHUD->GetPlayButton(), ptPlay))
            PlanTap(nFrame + ThinkFrames(Uniform(0.6, 1.5)), Jitter(ptPlay, 12.0f));
        return;
    }
    if (pcHUD->IsPaused()) {
        eng::Vec2 ptPause;
        if (CBoardProbe::NodeScreenCentre(pcHUD->GetPauseButton(), ptPause))
            PlanTap(nFrame + ThinkFrames(Uniform(0.8, 1.6)), ptPause);
        return;
    }
    if (pcBoard->m_bPlaying && pcModel->m_bInPlay && !pcBoard->IsInputLocked())
        PlanBoard(nFrame);
}

// Picks one unsolved link and queues a drag along it, or a tap on the freeze button.
void CAutoplayBot::PlanBoard(uint64_t nFrame)
{
    const CTrackUserData& model = *CAppDataAccessHelper::m_pcTrackUserData;
    CTrackBoardLayer* pcBoard = model.m_pcTrackBoardLayer;
    const std::vector<int> vecLinks = CBoardProbe::FindUnsolvedLinks(model);
    if (vecLinks.empty())
        return;

    // With the clock nearly out, a player who still has the freeze reaches for it.
    if (pcBoard->IsFreezeAvailable() && !pcBoard->IsFreezeActive() && pcBoard->GetTimeLeft() < 3.5f &&
        Uniform(0.0, 1.0) < 0.6) {
        eng::Vec2 ptFreeze;
        if (CBoardProbe::NodeScreenCentre(pcBoard->GetFreezeButton(), ptFreeze)) {
            PlanTap(nFrame + ThinkFrames(Uniform(0.2, 0.5)), ptFreeze);
            return;
        }
    }

    // The remainder guards against a draw that rounds up to the upper bound: with 3 links, 3.0
    // would give index 3 and wraps to 0.
    const int nLink = vecLinks[static_cast<size_t>(Uniform(0.0, static_cast<double>(vecLinks.size())))
                               % vecLinks.size()];
    std::vector<SIntPoint> vecRun = CBoardProbe::FindLinkRun(model, nLink);
    // A drag needs two different ends.
    if (vecRun.size() < 2)
        return;
    if (Uniform(0.0, 1.0) < 0.5)
        std::reverse(vecRun.begin(), vecRun.end());

    // Reading a board takes longer the more pictures it shows.
    const double fCells = static_cast<double>(model.m_nGridColumns * model.m_nGridRows);
    // Seconds at pace 1. A 4 by 4 grid with 5 links gives 0.3 + 1.12 * (0.5 to 1.5) + 0.25, so
    // about 1.1 to 2.2.
    const double fThink = 0.3 + 0.07 * fCells * Uniform(0.5, 1.5) + 0.05 * static_cast<double>(vecLinks.size());

    eng::Vec2 ptFrom;
    eng::Vec2 ptTo;
    if (!CBoardProbe::CellScreenPosition(vecRun.front(), ptFrom) || !CBoardProbe::CellScreenPosition(vecRun.back(), ptTo))
        return;
    if (IsSlip()) {
        if (vecRun.size() > 2) {
            CBoardProbe::CellScreenPosition(vecRun[vecRun.size() - 2], ptTo);  // lifts one picture too early
        } else {
            // Overshoots: the finger comes up beside the last picture, off every tile.
            const eng::Vec2 ptStep = ptTo - ptFrom;
            const eng::Vec2 ptAcross(-ptStep.y, ptStep.x);
            // Moves the end sideways by half the length of the drag: with a step of (40, 0) it
            // shifts by (0, 20). The max avoids a division by zero when both ends coincide.
            ptTo = ptTo + ptAcross * (0.5f / std::max(1.0f, ptAcross.length()) * ptStep.length());
        }
    }
    const float fSpotJitter = 10.0f / GLOBAL_CONTENT_SCALE_FACTOR;
    PlanDrag(nFrame + ThinkFrames(fThink), Jitter(ptFrom, fSpotJitter), Jitter(ptTo, fSpotJitter));
}

void CAutoplayBot::PlanTap(uint64_t nStart, eng::Vec2 ptAt)
{
    // Holds the finger down for 4 to 7 frames, whatever the pace.
    const uint64_t nHold = 4 + static_cast<uint64_t>(Uniform(0.0, 4.0));
    m_vecSteps.push_back({nStart, STEP_DOWN, ptAt});
    m_vecSteps.push_back({nStart + nHold, STEP_UP, ptAt});
    // The pause after the release gives the game time to react before Observe looks again.
    m_nBusyUntil = nStart + nHold + ThinkFrames(0.3);
}

// Queues a press, a curved series of moves, one per frame, and a release at the target.
void CAutoplayBot::PlanDrag(uint64_t nStart, eng::Vec2 ptFrom, eng::Vec2 ptTo)
{
    const double fSpeed = HAND_SPEED / GLOBAL_CONTENT_SCALE_FACTOR * m_settings.m_fPace * Uniform(0.8, 1.2);
    const double fDistance = ptFrom.distance(ptTo);
    // At pace 1, content scale 1 and a draw of 1.0, a distance of 200 takes 200 / 1100 * 60 =
    // 10.9, so 11 moves. Short drags still get 3.
    const uint64_t nMoves = std::max<uint64_t>(3, static_cast<uint64_t>(std::ceil(fDistance / fSpeed * FRAME_RATE)));
    const eng::Vec2 ptAxis = ptTo - ptFrom;
    // Unit vector at right angles to the drag; a drag of no length gets a zero vector instead of a
    // division by zero.
    const eng::Vec2 ptAcross = fDistance > 0.0 ? eng::Vec2(-ptAxis.y, ptAxis.x) / static_cast<float>(fDistance)
                                               : eng::Vec2();
    // A hand does not move on a ruler: a slight bow that vanishes at both ends.
    const float fBow = static_cast<float>(Uniform(-6.0, 6.0)) / GLOBAL_CONTENT_SCALE_FACTOR;

    uint64_t nFrame = nStart;
    m_vecSteps.push_back({nFrame, STEP_DOWN, ptFrom});
    // The finger rests briefly before it starts to move.
    nFrame += 2;
    for (uint64_t i = 1; i <= nMoves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(nMoves);
        // Maps 0 to 1 onto 0 to 1 along a cosine: a quarter of the time covers about 0.15 of the
        // way, half the time 0.5.
        const float fEased = 0.5f - 0.5f * std::cos(t * 3.14159265f);  // slow start, slow finish
        const eng::Vec2 ptAt = ptFrom + ptAxis * fEased + ptAcross * (fBow * std::sin(t * 3.14159265f));
        // The last move uses ptTo itself, so rounding in the sine and cosine cannot shift the end.
        m_vecSteps.push_back({nFrame++, STEP_MOVE, i == nMoves ? ptTo : ptAt});
    }
    m_vecSteps.push_back({nFrame, STEP_UP, ptTo});
    m_nBusyUntil = nFrame + ThinkFrames(0.15);
}

void CAutoplayBot::PlanBackKey(uint64_t nFrame)
{
    m_vecSteps.push_back({nFrame, STEP_BACK, eng::Vec2()});
    // Leaves time for the screen change; if the game is still over afterwards, Observe plans
    // another press.
    m_nBusyUntil = nFrame + ThinkFrames(1.0);
}

// Converts seconds at pace 1 into frames, rounded up so that a positive wait lasts at least one
// frame. At pace 2, one second becomes 30 frames.
uint64_t CAutoplayBot::ThinkFrames(double fSeconds)
{
    return static_cast<uint64_t>(std::ceil(fSeconds / m_settings.m_fPace * FRAME_RATE));
}

double CAutoplayBot::Uniform(double fLow, double fHigh)
{
    return std::uniform_real_distribution<double>(fLow, fHigh)(m_cRandom);
}

// Shifts x and y independently, so the result lies in a square around the point and can be further
// away than fRadius at its corners.
eng::Vec2 CAutoplayBot::Jitter(eng::Vec2 pt, float fRadius)
{
    return pt + eng::Vec2(static_cast<float>(Uniform(-fRadius, fRadius)), static_cast<float>(Uniform(-fRadius, fRadius)));
}

// An error rate of 0 never slips, because no draw is below 0.
bool CAutoplayBot::IsSlip()
{
    return Uniform(0.0, 1.0) < m_settings.m_fErrorRate;
}
