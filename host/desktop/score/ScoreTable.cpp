#include "desktop/score/ScoreTable.h"

#include <utility>

#include "engine/core/Stage.h"
#include "services/ParseXPlatform.h"

namespace {
constexpr const char* DELIVER_KEY = "ScoreTableAnswers";
}

CScoreTable::~CScoreTable()
{
    eng::Stage::instance().scheduler().unscheduleAllForTarget(this);
}

void CScoreTable::Post(std::function<void()> fnAnswer)
{
    m_vecAnswers.push_back(std::move(fnAnswer));
    eng::Stage::instance().scheduler().scheduleOnce([this](float) { DeliverAnswers(); }, this, 0.0f, false,
                                                    DELIVER_KEY);
}

void CScoreTable::DeliverAnswers()
{
    // An answer may lead to a new request, whose answers wait for the next tick.
    std::vector<std::function<void()>> vecAnswers;
    vecAnswers.swap(m_vecAnswers);
    for (const auto& fnAnswer : vecAnswers) fnAnswer();
}

void CScoreTable::PostRanking(std::vector<SScoreRecord> vecRows)
{
    if (vecRows.size() > static_cast<size_t>(RANKING_ROWS)) vecRows.resize(RANKING_ROWS);
    Post([vecRows = std::move(vecRows)] {
        parsexOnFetchRankingSetBegin();
        for (const SScoreRecord& row : vecRows) {
            parsexOnFetchRankingSetData(row.m_strObjectId.c_str(), row.m_strPlayerName.c_str(), row.m_nScore);
        }
        parsexOnFetchRankingSetDone();
    });
}

void CScoreTable::PostFail()
{
    Post([] { parsexOnFetchRankingSetFail(); });
}

void CScoreTable::PostObjectId(std::string strObjectId)
{
    Post([strObjectId = std::move(strObjectId)] { parsexOnGameScoreSetObjectId(strObjectId.c_str()); });
}
