#include "desktop/score/ScoreTable.h"

#include <random>
#include <utility>

#include "engine/base/Context.h"
#include "engine/core/Scheduler.h"
#include "services/ParseXDelegate.h"

namespace {
constexpr const char* DELIVER_KEY = "ScoreTableAnswers";
constexpr int OBJECT_ID_LENGTH = 10;
}

CScoreTable::~CScoreTable()
{
    // Pending callbacks hold this, so they are cancelled here; answers not yet delivered are
    // dropped.
    if (eng::hasContext()) eng::context().scheduler().unscheduleAllForTarget(this);
}

// The embedded table needs no sign-in.
void CScoreTable::SetSession(const std::string&, const std::string&)
{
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
    // Swapping first keeps the loop valid, since an answer that posts again would grow the vector
    // being walked.
    vecAnswers.swap(m_vecAnswers);
    for (const auto& fnAnswer : vecAnswers) fnAnswer();
}

void CScoreTable::PostRanking(std::vector<SScoreRecord> vecRows)
{
    if (vecRows.size() > static_cast<size_t>(RANKING_ROWS)) vecRows.resize(RANKING_ROWS);
    // The rows move into the closure, which keeps the c_str pointers valid during the listener
    // calls.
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

void CScoreTable::PostObjectIdThen(std::string strObjectId, std::function<void()> fnNext)
{
    Post([this, strObjectId = std::move(strObjectId), fnNext = std::move(fnNext)] {
        m_listener.parseGameScoreSetObjectId(strObjectId.c_str());
        fnNext();
    });
}

void CScoreTable::PostDailyObjectIdThen(std::string strObjectId, std::function<void()> fnNext)
{
    Post([this, strObjectId = std::move(strObjectId), fnNext = std::move(fnNext)] {
        m_listener.parseDailyScoreSetObjectId(strObjectId.c_str());
        fnNext();
    });
}

void CScoreTable::PostSession(std::string strAnonymousId, std::string strSessionToken)
{
    Post([this, strAnonymousId = std::move(strAnonymousId), strSessionToken = std::move(strSessionToken)] {
        m_listener.parseGameScoreSetSession(strAnonymousId.c_str(), strSessionToken.c_str());
    });
}

std::string CScoreTable::MakeObjectId()
{
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 s_generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof ALPHABET) - 2);
    std::string strId(OBJECT_ID_LENGTH, ' ');
    for (char& c : strId)
        c = ALPHABET[pick(s_generator)];
    return strId;
}
