// The shared score table: a Parse-compatible REST server (parse-server, see server/), reached over
// the engine's HTTP client with the game's application id and client key. Create is a POST, update
// a PUT on the record id, the ranking a GET ordered by score. One save is in flight at a time; a
// save asked for meanwhile waits and goes out with the id the first one brought back, so a player
// never gets two records. Replies are read with a JSON library; anything unexpected is a failure.
#pragma once

#include <optional>
#include <string>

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

    void SaveScore(const std::string& strClass, const std::string& strName, int nScore,
                   const std::string& strObjectId) override;
    void FetchRanking(const std::string& strClass) override;
    // A daily record goes out at once (a player saves one a day): created, or updated by its id.
    void SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore, const std::string& strDay,
                        const std::string& strObjectId) override;
    void FetchDailyRanking(const std::string& strClass, const std::string& strDay) override;

    // The ranking query: best first, earlier record first on ties, only the keys the rows show.
    static constexpr const char* RANKING_QUERY = "?order=-score,createdAt&limit=100&keys=objectId,playerName,score";

private:
    struct SSave {
        std::string m_strClass;
        std::string m_strName;
        int m_nScore = 0;
        std::string m_strObjectId;
    };

    eng::HttpRequest MakeRequest(eng::HttpRequest::Method eMethod, const std::string& strPath) const;
    void SendSave(const SSave& save);
    void SendCreate(const SSave& save);
    void OnSaved(const std::string& strObjectId);
    void OnRanking(const eng::HttpResponse& response);

    std::string m_strServerUrl;
    std::string m_strApplicationId;
    std::string m_strClientKey;
    eng::HttpClient m_cHttp;
    long m_nConnectTimeoutMs = 5000;
    long m_nTotalTimeoutMs = 15000;
    bool m_bSaveInFlight = false;
    std::optional<SSave> m_optNextSave;
};
