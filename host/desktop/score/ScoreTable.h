// One back end of the desktop score table behind the ParseX platform functions. Requests come
// from the main thread; answers go to the listener on the main thread, at a later tick than the
// request (never inside it) and in the order they were posted. The desktop host's listener passes
// them on to the parsexOn* handlers.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ParseXDelegate;

struct SScoreRecord {
    std::string m_strObjectId;
    std::string m_strPlayerName;
    int m_nScore = 0;
};

class CScoreTable {
public:
    // The most rows a ranking answers.
    static constexpr int RANKING_ROWS = 100;

    explicit CScoreTable(ParseXDelegate& listener) : m_listener(listener) {}
    virtual ~CScoreTable();
    CScoreTable(const CScoreTable&) = delete;
    CScoreTable& operator=(const CScoreTable&) = delete;

    // The player's anonymous sign-in as the save data keeps it (empty texts before the first);
    // a table that needs one reports a new one through parseGameScoreSetSession.
    virtual void SetSession(const std::string& strAnonymousId, const std::string& strSessionToken);
    // Creates the player's record (empty id, or an id the table does not know) or updates it,
    // and reports the record's id. A new record's id is chosen and reported first and the record
    // made only after that answer was delivered, so a game stopped in between finishes the
    // creation under the same id with its next save: one record per player whatever the moment.
    // strReplay: the replay of the round that made the score (JSON text, empty for none).
    virtual void SaveScore(const std::string& strClass, const std::string& strName, int nScore,
                           const std::string& strObjectId, const std::string& strReplay) = 0;
    // Answers the best rows (score descending, earlier record first) as Begin, Data per row and
    // Done, or Fail.
    virtual void FetchRanking(const std::string& strClass) = 0;
    // The daily table: one record per player and day ("YYYY-MM-DD"); the record's id is reported
    // as the daily one. Its ranking holds the day's records only.
    virtual void SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore,
                                const std::string& strDay, const std::string& strObjectId,
                                const std::string& strReplay) = 0;
    virtual void FetchDailyRanking(const std::string& strClass, const std::string& strDay) = 0;

protected:
    // Runs fnAnswer on the main thread at the next tick, after the answers posted before it.
    void Post(std::function<void()> fnAnswer);
    void PostRanking(std::vector<SScoreRecord> vecRows);
    void PostFail();
    void PostObjectId(std::string strObjectId);
    void PostDailyObjectId(std::string strObjectId);
    // Reports the id, then runs fnNext once the listener has had it (and saved it).
    void PostObjectIdThen(std::string strObjectId, std::function<void()> fnNext);
    void PostDailyObjectIdThen(std::string strObjectId, std::function<void()> fnNext);
    void PostSession(std::string strAnonymousId, std::string strSessionToken);
    // Ten letters and digits, like the ids of the shared server.
    static std::string MakeObjectId();

private:
    void DeliverAnswers();

    ParseXDelegate& m_listener;
    std::vector<std::function<void()>> m_vecAnswers;
};
