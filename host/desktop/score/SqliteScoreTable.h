// The embedded score table: the records of every player of this machine in one SQLite file, so
// the leaderboard works offline and out of the box. The work is done on the main thread (a local
// file answers in well under a frame); the answers still arrive at the next tick.
#pragma once

#include <string>
#include <vector>

#include "desktop/score/ScoreTable.h"

struct sqlite3;

class CSqliteScoreTable : public CScoreTable {
public:
    static constexpr const char* FILE_NAME = "scores.sqlite";

    // Opens (or creates) the table in the file; a file that cannot be opened logs one line, and
    // every request then fails.
    CSqliteScoreTable(const std::string& strPath, ParseXDelegate& listener);
    ~CSqliteScoreTable() override;

    void SaveScore(const std::string& strClass, const std::string& strName, int nScore,
                   const std::string& strObjectId) override;
    void FetchRanking(const std::string& strClass) override;
    void SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore, const std::string& strDay,
                        const std::string& strObjectId) override;
    void FetchDailyRanking(const std::string& strClass, const std::string& strDay) override;

private:
    bool Update(const std::string& strClass, const std::string& strName, int nScore, const std::string& strObjectId);
    bool Insert(const std::string& strClass, const std::string& strName, int nScore, const std::string& strObjectId);
    // Answers the rows of a ranking query (its text and the values of its parameters), or Fail.
    void AnswerRanking(const char* pszSql, const std::vector<std::string>& vecTexts);
    void LogError(const char* pszWhat) const;

    sqlite3* m_pDatabase = nullptr;
};
