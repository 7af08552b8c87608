// The embedded score table: the records of every player of this machine in one SQLite file, so
// the leaderboard works offline and out of the box. The work is done on the main thread (a local
// file answers in well under a frame); the answers still arrive at the next tick. Each row keeps
// the replay of its score, so a saved best can be re-played offline.
#pragma once

#include <string>

#include "desktop/score/ScoreTable.h"

struct sqlite3;

class CSqliteScoreTable : public CScoreTable {
public:
    static constexpr const char* FILE_NAME = "scores.sqlite";

    // Opens (or creates) the table in the file; a file that cannot be opened logs one line, and
    // every request then fails.
    CSqliteScoreTable(const std::string& strPath, ParseXDelegate& listener);
    ~CSqliteScoreTable() override;

    void SaveScore(const std::string& strClass, const std::string& strName, int nScore, const std::string& strObjectId,
                   const std::string& strReplay) override;
    void FetchRanking(const std::string& strClass) override;

private:
    struct SRow {
        std::string m_strClass;
        std::string m_strName;
        int m_nScore = 0;
        std::string m_strObjectId;
        std::string m_strReplay;
    };

    bool Update(const SRow& row);
    bool Insert(const SRow& row);
    void LogError(const char* pszWhat) const;

    sqlite3* m_pDatabase = nullptr;
};
