#include "desktop/score/ScoreTable.h"

#include <utility>

#include "engine/base/Context.h"
#include "engine/core/Scheduler.h"
#include "services/ParseXDelegate.h"

namespace {
constexpr const char* DELIVER_KEY = "ScoreTableAnswers";
}

CScoreTable::~CScoreTable()
{
    if (eng::hasContext()) eng::context().scheduler().unscheduleAllForTarget(this);
}

void CScoreTable::Post(std::function<void()> fnAnswer)
{
    m_vecAnswers.push_back(std::move(fnAnswer));
    eng::context().scheduler().scheduleOnce([this](float) { DeliverAnswers(); }, this, 0.0f, false,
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
    Post([this, vecRows = std::move(vecRows)] {
        m_listener.parseFetchRankingSetBegin();
        for (const SScoreRecord& row : vecRows) {
            m_listener.parseFetchRankingSetData(row.m_strObjectId.c_str(), row.m_strPlayerName.c_str(), row.m_nScore);
        }
        m_listener.parseFetchRankingSetDone();
    });
}

void CScoreTable::PostFail()
{
    Post([this] { m_listener.parseFetchRankingSetFail(); });
}

void CScoreTable::PostDailyObjectId(std::string strObjectId)
{
    Post([this, strObjectId = std::move(strObjectId)] { m_listener.parseDailyScoreSetObjectId(strObjectId.c_str()); });
}

void CScoreTable::PostObjectId(std::string strObjectId)
{
    Post([this, strObjectId = std::move(strObjectId)] { m_listener.parseGameScoreSetObjectId(strObjectId.c_str()); });
}
