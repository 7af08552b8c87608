// The embedded score table: the records of every player of this machine in one SQLite file, so
// the leaderboard works offline and out of the box. The work is done on the main thread (a local
// file answers in well under a frame); the answers still arrive at the next tick.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/score/ScoreTable.h"

struct sqlite3;

// The player's own record as the save data knows it, put back into a table made afresh.
struct SOwnScoreRecord {
    std::string m_strClass;
    SScoreRecord m_cRecord;  // no id: nothing to put back
};

class CSqliteScoreTable : public CScoreTable {
public:
    static constexpr const char* FILE_NAME = "scores.sqlite";
    // A damaged file is moved aside, for inspection, under its name with this and the time.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged-";

    // Opens (or creates) the table in the file. A file SQLite finds damaged (at open, by a quick
    // check, or by the error of any later request), not a database, holding a table that is not
    // ours, or read-only, is moved aside and a fresh table made, into which fnOwnRecord's record
    // goes back; the same when the file (or its folder) is removed while the game runs. A file
    // that cannot be opened or made at all logs one line, and every request then fails.
    CSqliteScoreTable(const std::string& strPath, ParseXDelegate& listener,
                      std::function<SOwnScoreRecord()> fnOwnRecord = {});
    ~CSqliteScoreTable() override;

    void SaveScore(const std::string& strClass, const std::string& strName, int nScore, const std::string& strObjectId,
                   const std::string& strReplay) override;
    void FetchRanking(const std::string& strClass) override;
    void SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore, const std::string& strDay,
                        const std::string& strObjectId, const std::string& strReplay) override;
    void FetchDailyRanking(const std::string& strClass, const std::string& strDay) override;

private:
    enum class EOpen { Ready, Damaged, Failed };
    // Opens the file and checks it; closed again unless Ready.
    EOpen Open();
    void Close();
    // Moves the damaged file aside, then starts afresh.
    void Rebuild(const char* pszWhy);
    // A new table in a file that is not there, holding the player's own record.
    void StartFresh();
    // Before a request: a file removed or replaced meanwhile is opened (or made) again.
    void Reconnect();
    // After a failed request: true when the table was rebuilt for a damage the error shows, so the
    // request is worth one more try.
    bool HealAfter(const char* pszWhat);
    bool Save(const std::string& strClass, const std::string& strName, int nScore, const std::string& strObjectId);
    bool SaveWithHealing(const std::string& strClass, const std::string& strName, int nScore,
                         const std::string& strObjectId);
    bool SaveDaily(const std::string& strClass, const std::string& strName, int nScore, const std::string& strDay,
                   const std::string& strObjectId, std::string& strSavedId);
    // The rows of a ranking query (its text and the values of its parameters).
    bool Rank(const char* pszSql, const std::vector<std::string>& vecTexts, std::vector<SScoreRecord>& vecRows);
    // Answers the rows of a ranking query, or Fail.
    void AnswerRanking(const char* pszSql, const std::vector<std::string>& vecTexts);
    bool Update(const std::string& strClass, const std::string& strName, int nScore, const std::string& strObjectId);
    bool Insert(const std::string& strClass, const std::string& strName, int nScore, const std::string& strObjectId);
    void LogError(const char* pszWhat) const;

    std::string m_strPath;
    std::function<SOwnScoreRecord()> m_fnOwnRecord;
    sqlite3* m_pDatabase = nullptr;
    dev_t m_nDevice = 0;  // the file open, to see it removed or replaced
    ino_t m_nInode = 0;
    int m_nLastResult = 0;  // of the last statement, to tell a damaged file from a refused request
};
