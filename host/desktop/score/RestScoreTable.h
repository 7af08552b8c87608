// The shared score table: a Parse-compatible REST server (parse-server, see server/), reached over
// the engine's HTTP client with the game's application id and client key. The player signs up
// once as an anonymous user (an id of the game's own choosing, kept in the save data with the
// session token the server answers) and saves with that session: records are owned, and only
// their owner may change them. Create is a POST with an id chosen (and reported) beforehand,
// update a PUT on the record id, the ranking a GET. One save is in flight at a time; a save asked
// for meanwhile waits and goes out with the id the first one settled on, so a player never gets
// two records. A save the server could not take (no answer, overloaded, too many requests) is
// tried again after a growing wait until it lands; one it refuses is dropped with a log line.
// Replies are read with a JSON library; anything unexpected is a failure. The session token is
// never logged.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "desktop/score/ScoreTable.h"

class CRestScoreTable : public CScoreTable {
public:
    // strServerUrl: the server's mount point, for example "http://127.0.0.1:1337/parse".
    CRestScoreTable(std::string strServerUrl, std::string strApplicationId, std::string strClientKey,
                    ParseXDelegate& listener);
    ~CRestScoreTable() override;

    // Time allowed to connect and for a whole request (5 s and 15 s unless changed).
    void SetTimeouts(long nConnectMs, long nTotalMs);
    // The wait before the first retry of a save, doubled with each failure up to the longest
    // (2 s and 5 minutes unless changed).
    void SetRetryDelays(float fFirstSeconds, float fMaxSeconds);

    void SetSession(const std::string& strAnonymousId, const std::string& strSessionToken) override;
    void SaveScore(const std::string& strClass, const std::string& strName, int nScore, const std::string& strObjectId,
                   const std::string& strReplay) override;
    void FetchRanking(const std::string& strClass) override;
    // A daily record goes the way of a record of the all-time table (signed in, owned, with its
    // replay, retried), in a queue of its own.
    void SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore, const std::string& strDay,
                        const std::string& strObjectId, const std::string& strReplay) override;
    void FetchDailyRanking(const std::string& strClass, const std::string& strDay) override;
    // True when no save is on its way or waiting.
    bool IsIdle() const { return !m_bSaveInFlight; }

    // Which tables have a save that has not landed yet: all-time, daily or both.
    enum class EPending { ALL_TIME, DAILY };
    // Keeps those tables named in the file at strPath while a save of theirs is on its way or
    // waiting, so that a game stopped meanwhile sends it again at its next start (the save data
    // still holds what it sends). The file is gone once every save has landed or was refused.
    void SetPendingFile(std::string strPath);
    // The tables the file at strPath names; none when there is no such file.
    static std::vector<EPending> ReadPending(const std::string& strPath);

    // The ranking query: best first, earlier record first on ties, only the keys the rows show.
    static constexpr const char* RANKING_QUERY = "?order=-score,createdAt&limit=100&keys=objectId,playerName,score";

private:
    struct SSave {
        std::string m_strClass;
        std::string m_strName;
        int m_nScore = 0;
        std::string m_strObjectId;
        std::string m_strReplay;
        std::string m_strDay = {};  // a daily record's day; empty for the all-time table
        bool m_bCreateRefusedAsDuplicate = false;  // the id is taken: an update that fails needs a new id
        int m_nSignUps = 0;  // sign-ups in this save, to stop at a server that keeps forgetting sessions
    };

    eng::HttpRequest MakeRequest(eng::HttpRequest::Method eMethod, const std::string& strPath) const;
    void SendSave(SSave save);
    void SignUp(SSave save);
    void NewRecord(SSave save);
    void SendCreate(SSave save);
    void SendUpdate(SSave save);
    void OnRefused(const SSave& save, const eng::HttpResponse& response, const char* pszWhat);
    void RetryLater(SSave save);
    void Finish(const std::string& strObjectId);
    void MarkPending(EPending eTable, bool bPending);
    void OnRanking(const eng::HttpResponse& response);

    std::string m_strServerUrl;
    std::string m_strApplicationId;
    std::string m_strClientKey;
    std::string m_strAnonymousId;
    std::string m_strSessionToken;
    eng::HttpClient m_cHttp;
    long m_nConnectTimeoutMs = 5000;
    long m_nTotalTimeoutMs = 15000;
    float m_fRetryFirstSeconds = 2.0f;
    float m_fRetryMaxSeconds = 300.0f;
    float m_fRetryDelay = 0.0f;
    bool m_bSaveInFlight = false;
    std::optional<SSave> m_optNextSave;
    std::optional<SSave> m_optNextDailySave;
    bool m_bDailyInFlight = false;  // the save on its way is a daily record
    std::string m_strPendingFile;
    bool m_abPending[2] = {false, false};  // by EPending
};
