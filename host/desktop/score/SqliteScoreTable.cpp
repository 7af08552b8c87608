#include "desktop/score/SqliteScoreTable.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>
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
constexpr const char* INSERT_SQL =
    "INSERT INTO records (objectId, className, playerName, score) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* RANKING_SQL =
    "SELECT objectId, playerName, score FROM records WHERE className = ?1 ORDER BY score DESC, seq LIMIT ?2";
constexpr const char* DAILY_UPDATE_SQL = "UPDATE daily_records SET playerName = ?1, score = ?2, updatedAt = unixepoch()"
                                         " WHERE className = ?3 AND day = ?4 AND objectId = ?5";
constexpr const char* DAILY_INSERT_SQL =
    "INSERT INTO daily_records (objectId, className, day, playerName, score) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* DAILY_RANKING_SQL =
    "SELECT objectId, playerName, score FROM daily_records WHERE className = ?1 AND day = ?2"
    " ORDER BY score DESC, seq LIMIT ?3";
// Reads every column we use: tables of those names made by something else do not pass.
constexpr const char* SCHEMA_CHECK_SQL =
    "SELECT seq, objectId, className, playerName, score, createdAt, updatedAt FROM records LIMIT 0";
constexpr const char* DAILY_SCHEMA_CHECK_SQL =
    "SELECT seq, objectId, className, day, playerName, score, createdAt, updatedAt FROM daily_records LIMIT 0";
constexpr const char* RESTORE_SQL =
    "INSERT INTO records (objectId, className, playerName, score) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (objectId) DO NOTHING";
constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr int OBJECT_ID_LENGTH = 10;

// A statement that finalises itself.
class CStatement {
public:
    CStatement(sqlite3* pDatabase, const char* pszSql)
    {
        m_nResult = pDatabase ? sqlite3_prepare_v2(pDatabase, pszSql, -1, &m_pStatement, nullptr) : SQLITE_CANTOPEN;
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
    int Step() { return m_nResult = sqlite3_step(m_pStatement); }
    // The result of the last step (or of preparing, before one): what a failure was.
    int Result() const { return m_nResult; }
    std::string Text(int nColumn) const
    {
        const auto* pszText = reinterpret_cast<const char*>(sqlite3_column_text(m_pStatement, nColumn));
        return pszText ? std::string(pszText, sqlite3_column_bytes(m_pStatement, nColumn)) : std::string();
    }
    int Int(int nColumn) const { return sqlite3_column_int(m_pStatement, nColumn); }

private:
    sqlite3_stmt* m_pStatement = nullptr;
    int m_nResult = SQLITE_OK;
};

// Results that say the file is bad (damaged, not a database, unreadable, unwritable, gone), not
// the request.
bool IsDamage(int nResult)
{
    switch (nResult & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

// A failure that passes (another process holding the file, memory, a full disk): the file may be
// fine, so it is never moved aside for one.
bool IsPassing(int nResult)
{
    switch (nResult & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
        return true;
    default:
        return false;
    }
}

// "ok", or what SQLite's quick check found; nResult is the step's result.
std::string QuickCheck(sqlite3* pDatabase, int& nResult)
{
    CStatement check(pDatabase, "PRAGMA quick_check");
    if (check.IsReady())
        check.Step();
    nResult = check.Result();
    std::string strFound = nResult == SQLITE_ROW ? check.Text(0) : sqlite3_errstr(nResult);
    std::replace(strFound.begin(), strFound.end(), '\n', ' ');  // one log line
    return strFound.substr(0, 200);
}

// The file as it is on disk now; false when it is not there.
bool Identify(const std::string& strPath, dev_t& nDevice, ino_t& nInode)
{
    struct stat info = {};
    if (::stat(strPath.c_str(), &info) != 0)
        return false;
    nDevice = info.st_dev;
    nInode = info.st_ino;
    return true;
}

// A name beside strPath that says the file there is damaged and when it was moved aside.
std::string DamagedName(const std::string& strPath)
{
    const std::time_t nNow = std::time(nullptr);
    std::tm tmNow = {};
    gmtime_r(&nNow, &tmNow);
    char szStamp[32];
    std::strftime(szStamp, sizeof szStamp, "%Y%m%d-%H%M%S", &tmNow);
    std::string strAside = strPath + CSqliteScoreTable::DAMAGED_SUFFIX + szStamp;
    for (int n = 2; ::access(strAside.c_str(), F_OK) == 0; ++n)
        strAside = strPath + CSqliteScoreTable::DAMAGED_SUFFIX + szStamp + "-" + std::to_string(n);
    return strAside;
}

}  // namespace

CSqliteScoreTable::CSqliteScoreTable(const std::string& strPath, ParseXDelegate& listener,
                                     std::function<SOwnScoreRecord()> fnOwnRecord)
    : CScoreTable(listener), m_strPath(strPath), m_fnOwnRecord(std::move(fnOwnRecord))
{
    if (Open() == EOpen::Damaged)
        Rebuild("the check at open failed");
}

CSqliteScoreTable::~CSqliteScoreTable()
{
    Close();
}

CSqliteScoreTable::EOpen CSqliteScoreTable::Open()
{
    if (sqlite3_open_v2(m_strPath.c_str(), &m_pDatabase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        LogError("open");
        Close();
        return EOpen::Failed;
    }
    sqlite3_busy_timeout(m_pDatabase, BUSY_TIMEOUT_MS);
    Identify(m_strPath, m_nDevice, m_nInode);
    int nResult = SQLITE_OK;
    std::string strFault;
    if (sqlite3_db_readonly(m_pDatabase, "main") == 1) {
        strFault = "read-only";
    } else if (const std::string strCheck = QuickCheck(m_pDatabase, nResult); strCheck != "ok") {
        strFault = strCheck;
    } else if ((nResult = sqlite3_exec(m_pDatabase, SCHEMA, nullptr, nullptr, nullptr)) != SQLITE_OK ||
               !CStatement(m_pDatabase, SCHEMA_CHECK_SQL).IsReady() ||
               !CStatement(m_pDatabase, DAILY_SCHEMA_CHECK_SQL).IsReady()) {
        strFault = "not our table";
    }
    if (strFault.empty())
        return EOpen::Ready;
    if (IsPassing(nResult)) {
        LogError("open");
        Close();
        return EOpen::Failed;
    }
    eng::log("[ScoreTable] SQLite file %s is damaged: %s", m_strPath.c_str(), strFault.c_str());
    Close();
    return EOpen::Damaged;
}

void CSqliteScoreTable::Close()
{
    sqlite3_close(m_pDatabase);
    m_pDatabase = nullptr;
}

void CSqliteScoreTable::Rebuild(const char* pszWhy)
{
    Close();
    const std::string strAside = DamagedName(m_strPath);
    for (const char* pszSide : {"", "-journal", "-wal", "-shm"}) {
        std::rename((m_strPath + pszSide).c_str(), (strAside + pszSide).c_str());
    }
    eng::log("[ScoreTable] %s (%s) moved aside as %s", m_strPath.c_str(), pszWhy, strAside.c_str());
    StartFresh();
}

void CSqliteScoreTable::StartFresh()
{
    if (Open() != EOpen::Ready) {
        eng::log("[ScoreTable] no fresh table could be made at %s", m_strPath.c_str());
        Close();
        return;
    }
    eng::log("[ScoreTable] started a fresh table at %s", m_strPath.c_str());
    const SOwnScoreRecord own = m_fnOwnRecord ? m_fnOwnRecord() : SOwnScoreRecord{};
    const SScoreRecord& record = own.m_cRecord;
    if (record.m_strObjectId.empty())
        return;
    CStatement restore(m_pDatabase, RESTORE_SQL);
    restore.Bind(1, record.m_strObjectId);
    restore.Bind(2, own.m_strClass);
    restore.Bind(3, record.m_strPlayerName);
    restore.Bind(4, record.m_nScore);
    if (restore.Step() != SQLITE_DONE)
        LogError("restore");
}

void CSqliteScoreTable::Reconnect()
{
    dev_t nDevice = 0;
    ino_t nInode = 0;
    if (m_nInode == 0 || (Identify(m_strPath, nDevice, nInode) && nDevice == m_nDevice && nInode == m_nInode))
        return;
    Close();
    if (nInode != 0) {
        eng::log("[ScoreTable] SQLite file %s was replaced while open; opening it again", m_strPath.c_str());
        if (Open() == EOpen::Damaged)
            Rebuild("the check at open failed");
        return;
    }
    eng::log("[ScoreTable] SQLite file %s was removed while open", m_strPath.c_str());
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(m_strPath).parent_path(), error);
    StartFresh();
}

bool CSqliteScoreTable::HealAfter(const char* pszWhat)
{
    if (!m_pDatabase || !IsDamage(m_nLastResult))
        return false;
    const std::string strWhy = std::string(pszWhat) + ": " + sqlite3_errstr(m_nLastResult);
    Rebuild(strWhy.c_str());
    return m_pDatabase != nullptr;
}

void CSqliteScoreTable::LogError(const char* pszWhat) const
{
    eng::log("[ScoreTable] SQLite %s failed: %s", pszWhat, m_pDatabase ? sqlite3_errmsg(m_pDatabase) : "no database");
}

bool CSqliteScoreTable::Update(const std::string& strClass, const std::string& strName, int nScore,
                               const std::string& strObjectId)
{
    CStatement update(m_pDatabase, UPDATE_SQL);
    m_nLastResult = update.Result();
    if (!update.IsReady()) return false;
    update.Bind(1, strName);
    update.Bind(2, nScore);
    update.Bind(3, strClass);
    update.Bind(4, strObjectId);
    const bool bDone = update.Step() == SQLITE_DONE;
    m_nLastResult = update.Result();
    return bDone && sqlite3_changes(m_pDatabase) == 1;
}

bool CSqliteScoreTable::Insert(const std::string& strClass, const std::string& strName, int nScore,
                               const std::string& strObjectId)
{
    CStatement insert(m_pDatabase, INSERT_SQL);
    m_nLastResult = insert.Result();
    if (!insert.IsReady()) return false;
    insert.Bind(1, strObjectId);
    insert.Bind(2, strClass);
    insert.Bind(3, strName);
    insert.Bind(4, nScore);
    const bool bDone = insert.Step() == SQLITE_DONE;
    m_nLastResult = insert.Result();
    return bDone;
}

// A known id is updated; an id without its record (a creation cut short, or a table made anew)
// gets its record under that id.
bool CSqliteScoreTable::Save(const std::string& strClass, const std::string& strName, int nScore,
                             const std::string& strObjectId)
{
    return Update(strClass, strName, nScore, strObjectId) || Insert(strClass, strName, nScore, strObjectId);
}

// The replay needs no keeping here: the save data keeps the best's replay.
void CSqliteScoreTable::SaveScore(const std::string& strClass, const std::string& strName, int nScore,
                                  const std::string& strObjectId, const std::string&)
{
    Reconnect();
    if (!m_pDatabase) {
        LogError("save");
        return;
    }
    if (strObjectId.empty()) {
        // The new record's id is saved before the record is made.
        const std::string strNewId = MakeObjectId();
        PostObjectIdThen(strNewId, [this, strClass, strName, nScore, strNewId] {
            SaveWithHealing(strClass, strName, nScore, strNewId);
        });
        return;
    }
    if (SaveWithHealing(strClass, strName, nScore, strObjectId))
        PostObjectId(strObjectId);
}

bool CSqliteScoreTable::SaveWithHealing(const std::string& strClass, const std::string& strName, int nScore,
                                        const std::string& strObjectId)
{
    if (Save(strClass, strName, nScore, strObjectId) ||
        (HealAfter("save") && Save(strClass, strName, nScore, strObjectId))) {
        return true;
    }
    LogError("save");
    return false;
}

// The texts bind to the first parameters, the most rows a ranking answers to the one after them.
bool CSqliteScoreTable::Rank(const char* pszSql, const std::vector<std::string>& vecTexts,
                             std::vector<SScoreRecord>& vecRows)
{
    vecRows.clear();
    CStatement ranking(m_pDatabase, pszSql);
    m_nLastResult = ranking.Result();
    if (!ranking.IsReady())
        return false;
    int nParameter = 0;
    for (const std::string& strText : vecTexts)
        ranking.Bind(++nParameter, strText);
    ranking.Bind(++nParameter, RANKING_ROWS);
    while (ranking.Step() == SQLITE_ROW)
        vecRows.push_back({ranking.Text(0), ranking.Text(1), ranking.Int(2)});
    m_nLastResult = ranking.Result();
    return m_nLastResult == SQLITE_DONE;
}

void CSqliteScoreTable::FetchRanking(const std::string& strClass)
{
    AnswerRanking(RANKING_SQL, {strClass});
}

void CSqliteScoreTable::AnswerRanking(const char* pszSql, const std::vector<std::string>& vecTexts)
{
    Reconnect();
    std::vector<SScoreRecord> vecRows;
    if (!Rank(pszSql, vecTexts, vecRows) && !(HealAfter("ranking") && Rank(pszSql, vecTexts, vecRows))) {
        LogError("ranking");
        PostFail();
        return;
    }
    PostRanking(std::move(vecRows));
}

bool CSqliteScoreTable::SaveDaily(const std::string& strClass, const std::string& strName, int nScore,
                                  const std::string& strDay, const std::string& strObjectId, std::string& strSavedId)
{
    if (!strObjectId.empty()) {
        CStatement update(m_pDatabase, DAILY_UPDATE_SQL);
        update.BindAll(strName, nScore, strClass, strDay, strObjectId);
        const bool bUpdated = update.IsReady() && update.Step() == SQLITE_DONE && sqlite3_changes(m_pDatabase) == 1;
        m_nLastResult = update.Result();
        if (bUpdated) {
            strSavedId = strObjectId;
            return true;
        }
    }
    strSavedId = MakeObjectId();
    CStatement insert(m_pDatabase, DAILY_INSERT_SQL);
    insert.BindAll(strSavedId, strClass, strDay, strName, nScore);
    const bool bInserted = insert.IsReady() && insert.Step() == SQLITE_DONE;
    m_nLastResult = insert.Result();
    return bInserted;
}

// The local table re-plays nothing: a daily record keeps no replay.
void CSqliteScoreTable::SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore,
                                       const std::string& strDay, const std::string& strObjectId, const std::string&)
{
    Reconnect();
    std::string strSavedId;
    if (!SaveDaily(strClass, strName, nScore, strDay, strObjectId, strSavedId) &&
        !(HealAfter("daily save") && SaveDaily(strClass, strName, nScore, strDay, strObjectId, strSavedId))) {
        LogError("daily save");
        return;
    }
    PostDailyObjectId(strSavedId);
}

void CSqliteScoreTable::FetchDailyRanking(const std::string& strClass, const std::string& strDay)
{
    AnswerRanking(DAILY_RANKING_SQL, {strClass, strDay});
}
