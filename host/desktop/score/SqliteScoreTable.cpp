#include "desktop/score/SqliteScoreTable.h"

#include <sqlite3.h>

#include <random>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Records are kept in arrival order (seq); ties in score rank the earlier record first.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS records ("
    " seq INTEGER PRIMARY KEY,"
    " objectId TEXT NOT NULL UNIQUE,"
    " className TEXT NOT NULL,"
    " playerName TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " createdAt INTEGER NOT NULL DEFAULT (unixepoch()),"
    " updatedAt INTEGER NOT NULL DEFAULT (unixepoch()));"
    "CREATE INDEX IF NOT EXISTS records_ranking ON records (className, score DESC, seq);"
    // The daily table: a record per player and UTC day ("YYYY-MM-DD"), ranked within its day.
    "CREATE TABLE IF NOT EXISTS daily_records ("
    " seq INTEGER PRIMARY KEY,"
    " objectId TEXT NOT NULL UNIQUE,"
    " className TEXT NOT NULL,"
    " day TEXT NOT NULL,"
    " playerName TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " createdAt INTEGER NOT NULL DEFAULT (unixepoch()),"
    " updatedAt INTEGER NOT NULL DEFAULT (unixepoch()));"
    "CREATE INDEX IF NOT EXISTS daily_records_ranking ON daily_records (className, day, score DESC, seq);";
constexpr const char* UPDATE_SQL =
    "UPDATE records SET playerName = ?1, score = ?2, updatedAt = unixepoch() WHERE className = ?3 AND objectId = ?4";
constexpr const char* INSERT_SQL = "INSERT INTO records (objectId, className, playerName, score) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* RANKING_SQL =
    "SELECT objectId, playerName, score FROM records WHERE className = ?1 ORDER BY score DESC, seq LIMIT ?2";
constexpr const char* DAILY_UPDATE_SQL = "UPDATE daily_records SET playerName = ?1, score = ?2, updatedAt = unixepoch()"
                                         " WHERE className = ?3 AND day = ?4 AND objectId = ?5";
constexpr const char* DAILY_INSERT_SQL =
    "INSERT INTO daily_records (objectId, className, day, playerName, score) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* DAILY_RANKING_SQL =
    "SELECT objectId, playerName, score FROM daily_records WHERE className = ?1 AND day = ?2"
    " ORDER BY score DESC, seq LIMIT ?3";
constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr int OBJECT_ID_LENGTH = 10;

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
    // Binds the values to parameters 1, 2, ... in order.
    template <typename... T> void BindAll(const T&... values)
    {
        int nIndex = 0;
        if (IsReady())
            (Bind(++nIndex, values), ...);
    }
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

// Ten letters and digits, like the ids of the shared server.
std::string MakeObjectId()
{
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 s_generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof ALPHABET) - 2);
    std::string strId(OBJECT_ID_LENGTH, ' ');
    for (char& c : strId) c = ALPHABET[pick(s_generator)];
    return strId;
}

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
    if (sqlite3_exec(m_pDatabase, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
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

bool CSqliteScoreTable::Update(const std::string& strClass, const std::string& strName, int nScore,
                               const std::string& strObjectId)
{
    CStatement update(m_pDatabase, UPDATE_SQL);
    if (!update.IsReady()) return false;
    update.Bind(1, strName);
    update.Bind(2, nScore);
    update.Bind(3, strClass);
    update.Bind(4, strObjectId);
    return update.Step() == SQLITE_DONE && sqlite3_changes(m_pDatabase) == 1;
}

bool CSqliteScoreTable::Insert(const std::string& strClass, const std::string& strName, int nScore,
                               const std::string& strObjectId)
{
    CStatement insert(m_pDatabase, INSERT_SQL);
    if (!insert.IsReady()) return false;
    insert.Bind(1, strObjectId);
    insert.Bind(2, strClass);
    insert.Bind(3, strName);
    insert.Bind(4, nScore);
    return insert.Step() == SQLITE_DONE;
}

void CSqliteScoreTable::SaveScore(const std::string& strClass, const std::string& strName, int nScore,
                                  const std::string& strObjectId)
{
    if (!strObjectId.empty() && Update(strClass, strName, nScore, strObjectId)) {
        PostObjectId(strObjectId);
        return;
    }
    const std::string strNewId = MakeObjectId();
    if (!Insert(strClass, strName, nScore, strNewId)) {
        LogError("save");
        return;
    }
    PostObjectId(strNewId);
}

void CSqliteScoreTable::FetchRanking(const std::string& strClass)
{
    AnswerRanking(RANKING_SQL, {strClass});
}

// The texts bind to the first parameters, the most rows a ranking answers to the one after them.
void CSqliteScoreTable::AnswerRanking(const char* pszSql, const std::vector<std::string>& vecTexts)
{
    CStatement ranking(m_pDatabase, pszSql);
    if (!ranking.IsReady()) {
        LogError("ranking");
        PostFail();
        return;
    }
    int nParameter = 0;
    for (const std::string& strText : vecTexts)
        ranking.Bind(++nParameter, strText);
    ranking.Bind(++nParameter, RANKING_ROWS);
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

void CSqliteScoreTable::SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore,
                                       const std::string& strDay, const std::string& strObjectId)
{
    if (!strObjectId.empty()) {
        CStatement update(m_pDatabase, DAILY_UPDATE_SQL);
        update.BindAll(strName, nScore, strClass, strDay, strObjectId);
        if (update.IsReady() && update.Step() == SQLITE_DONE && sqlite3_changes(m_pDatabase) == 1) {
            PostDailyObjectId(strObjectId);
            return;
        }
    }
    const std::string strNewId = MakeObjectId();
    CStatement insert(m_pDatabase, DAILY_INSERT_SQL);
    insert.BindAll(strNewId, strClass, strDay, strName, nScore);
    if (!insert.IsReady() || insert.Step() != SQLITE_DONE) {
        LogError("daily save");
        return;
    }
    PostDailyObjectId(strNewId);
}

void CSqliteScoreTable::FetchDailyRanking(const std::string& strClass, const std::string& strDay)
{
    AnswerRanking(DAILY_RANKING_SQL, {strClass, strDay});
}
