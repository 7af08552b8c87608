#include "game/TrackRound.h"

#include <cstdio>

#include "app/AppDefine.h"
#include "game/TrackUserData.h"
#include "game/model/DailyChallenge.h"
#include "services/AnalyticsX.h"
#include "services/GameCenterX.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"

CTrackRound::STraceResult CTrackRound::TraceEnded(const std::vector<SIntPoint>& vecTrace)
{
    m_model.m_cReplay.TraceEnded(vecTrace);
    STraceResult result;
    result.vecClaimed = m_model.ClaimTrace(vecTrace);
    result.bBoardSolved = !result.vecClaimed.empty() && m_model.IsBoardSolved();
    if (result.bBoardSolved)
        m_model.RaiseScore();
    return result;
}

void CTrackRound::Finish()
{
    const int eMode = m_model.m_eGameMode;
    const int nScore = m_model.GetScore();
    const int nBest = m_common.GetBestScore(static_cast<K_GAME_MODE>(eMode));
    m_common.m_nLastScore = nScore;
    m_common.m_nPrevBestScore = nBest;
    // A daily game counts on the day's table only, never as a best of the mode.
    const int nDailyDay = m_model.m_nDailyDay;
    m_common.m_bNewBestScore = nDailyDay == CDailyChallenge::NO_DAY && nScore > nBest;
    if (nDailyDay != CDailyChallenge::NO_DAY) {
        m_scoreTable.RecordDailyScore(nDailyDay, nScore, m_model.m_cReplay.Get().ToJson());
    }
    if (m_common.m_bNewBestScore) {
        m_common.SetBestScore(static_cast<K_GAME_MODE>(eMode), nScore);
        if (eMode == K_GAME_MODE_MINIGAME) {
            m_common.SetBestReplay(m_model.m_cReplay.Get().ToJson());
        }
        m_common.SaveData();
        m_scoreTable.ParseSaveScore();
        if (m_common.IsGameCenterSignedIn() && eMode >= 0 &&
            eMode < static_cast<int>(GAMECENTER_LEADERBOARD_ID.size())) {
            GameCenterX::sharedGameCenterX()->submitScore(GAMECENTER_LEADERBOARD_ID[eMode].c_str(), nScore);
        }
    }
    char szScore[16];
    std::snprintf(szScore, sizeof(szScore), "%d", nScore);
    const char* pszMode = eMode >= 0 && eMode < static_cast<int>(GAME_MODE_TEXT.size()) ? GAME_MODE_TEXT[eMode] : "";
    AnalyticsX::sharedAnalyticsX()->reportEvent("playing", pszMode, szScore, "");
}
