#include "desktop/score/SqliteScoreTable.h"

#include <sqlite3.h>

#include <vector>

#include "engine/base/Log.h"

namespace {

// Records are kept in arrival order (seq); ties in score rank the earlier record first.
constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS records ("
                               " seq INTEGER PRIMARY KEY,"
                               " objectId TEXT NOT NULL UNIQUE,"
                               " className TEXT NOT NULL,"
                               " playerName TEXT NOT NULL,"
                               " score INTEGER NOT NULL,"
                               " createdAt INTEGER NOT NULL DEFAULT (unixepoch()),"
                               " updatedAt INTEGER NOT NULL DEFAULT (unixepoch()),"
                               " replay TEXT NOT NULL DEFAULT '');"
                               "CREATE INDEX IF NOT EXISTS records_ranking ON records (className, score DESC, seq);";
// The replay of the record's score (JSON text, empty for none) came later than the table.
constexpr const char* REPLAY_COLUMN_SQL = "SELECT replay FROM records LIMIT 0";
constexpr const char* ADD_REPLAY_COLUMN_SQL = "ALTER TABLE records ADD COLUMN replay TEXT NOT NULL DEFAULT ''";
constexpr const char* UPDATE_SQL =
    "UPDATE records SET playerName = ?1, score = ?2, replay = ?5, updatedAt = unixepoch()"
    " WHERE className = ?3 AND objectId = ?4";
constexpr const char* INSERT_SQL =
    "INSERT INTO records (objectId, className, playerName, score, replay) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* RANKING_SQL =
    "SELECT objectId, playerName, score FROM records WHERE className = ?1 ORDER BY score DESC, seq LIMIT ?2";
constexpr int BUSY_TIMEOUT_MS = 2000;

// A statement that finalises itself.
class CStatement {
public:
    CStatement(sqlite3* pDatabase, const char* pszSql)
    {
        if (pDatabase) sqlite3_prepare_v2(pDatabase, pszSql, -1, &m_pStatement, nullptr);
    }
    ~CStatement() { sqlite3_finalize(m_pStatement); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    bool IsReady() const { return m_pStatement != nullptr; }
    void Bind(int nIndex, const std::string& strText)
    {
        sqlite3_bind_text(m_pStatement, nIndex, strText.data(), static_cast<int>(strText.size()), SQLITE_TRANSIENT);
    }
    void Bind(int nIndex, int nValue) { sqlite3_bind_int(m_pStatement, nIndex, nValue); }
    int Step() { return sqlite3_step(m_pStatement); }
    std::string Text(int nColumn) const
    {
        const auto* pszText = reinterpret_cast<const char*>(sqlite3_column_text(m_pStatement, nColumn));
        return pszText ? std::string(pszText, sqlite3_column_bytes(m_pStatement, nColumn)) : std::string();
    }
    int Int(int nColumn) const { return sqlite3_column_int(m_pStatement, nColumn); }

private:
    sqlite3_stmt* m_pStatement = nullptr;
};

}  // namespace

CSqliteScoreTable::CSqliteScoreTable(const std::string& strPath, ParseXDelegate& listener) : CScoreTable(listener)
{
    if (sqlite3_open(strPath.c_str(), &m_pDatabase) != SQLITE_OK) {
        LogError("open");
        sqlite3_close(m_pDatabase);
        m_pDatabase = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_pDatabase, BUSY_TIMEOUT_MS);
    if (sqlite3_exec(m_pDatabase, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK ||
        (!CStatement(m_pDatabase, REPLAY_COLUMN_SQL).IsReady() &&
         sqlite3_exec(m_pDatabase, ADD_REPLAY_COLUMN_SQL, nullptr, nullptr, nullptr) != SQLITE_OK)) {
        LogError("create");
        sqlite3_close(m_pDatabase);
        m_pDatabase = nullptr;
    }
}

CSqliteScoreTable::~CSqliteScoreTable()
{
    sqlite3_close(m_pDatabase);
}

void CSqliteScoreTable::LogError(const char* pszWhat) const
{
    eng::log("[ScoreTable] SQLite %s failed: %s", pszWhat, m_pDatabase ? sqlite3_errmsg(m_pDatabase) : "no database");
}

bool CSqliteScoreTable::Update(const SRow& row)
{
    CStatement update(m_pDatabase, UPDATE_SQL);
    if (!update.IsReady()) return false;
    update.Bind(1, row.m_strName);
    update.Bind(2, row.m_nScore);
    update.Bind(3, row.m_strClass);
    update.Bind(4, row.m_strObjectId);
    update.Bind(5, row.m_strReplay);
    return update.Step() == SQLITE_DONE && sqlite3_changes(m_pDatabase) == 1;
}

bool CSqliteScoreTable::Insert(const SRow& row)
{
    CStatement insert(m_pDatabase, INSERT_SQL);
    if (!insert.IsReady()) return false;
    insert.Bind(1, row.m_strObjectId);
    insert.Bind(2, row.m_strClass);
    insert.Bind(3, row.m_strName);
    insert.Bind(4, row.m_nScore);
    insert.Bind(5, row.m_strReplay);
    return insert.Step() == SQLITE_DONE;
}

void CSqliteScoreTable::SaveScore(const std::string& strClass, const std::string& strName, int nScore,
                                  const std::string& strObjectId, const std::string& strReplay)
{
    if (!m_pDatabase) {
        LogError("save");
        return;
    }
    SRow row{strClass, strName, nScore, strObjectId, strReplay};
    // A known id is updated; an id without its record (a creation cut short, or a table made
    // anew) gets its record now.
    if (!strObjectId.empty() && (Update(row) || Insert(row))) {
        PostObjectId(strObjectId);
        return;
    }
    row.m_strObjectId = MakeObjectId();
    PostObjectIdThen(row.m_strObjectId, [this, row] {
        if (!Insert(row))
            LogError("save");
    });
}

void CSqliteScoreTable::FetchRanking(const std::string& strClass)
{
    CStatement ranking(m_pDatabase, RANKING_SQL);
    if (!ranking.IsReady()) {
        LogError("ranking");
        PostFail();
        return;
    }
    ranking.Bind(1, strClass);
    ranking.Bind(2, RANKING_ROWS);
    std::vector<SScoreRecord> vecRows;
    int nResult = SQLITE_ROW;
    while ((nResult = ranking.Step()) == SQLITE_ROW) vecRows.push_back({ranking.Text(0), ranking.Text(1), ranking.Int(2)});
    if (nResult != SQLITE_DONE) {
        LogError("ranking");
        PostFail();
        return;
    }
    PostRanking(std::move(vecRows));
}
