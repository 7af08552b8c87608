#include "desktop/score/RestScoreTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "desktop/score/RankingReply.h"

namespace {

using json = nlohmann::json;

constexpr const char* RETRY_KEY = "ScoreTableRetry";
// parse-server's error codes that change what a save does next.
constexpr int PARSE_INVALID_SESSION_TOKEN = 209;
constexpr int PARSE_DUPLICATE_VALUE = 137;
// A server that forgets the session again right after a sign-up is not asked a third time.
constexpr int MAX_SIGN_UPS_PER_SAVE = 2;

// The record's fields, and the replay the server re-plays a rising score from (left out when
// there is none or it is not a JSON object).
json RecordFields(const std::string& strName, int nScore, const std::string& strReplay, const std::string& strDay)
{
    json fields{{"playerName", strName}, {"score", nScore}};
    if (!strDay.empty())
        fields["day"] = strDay;
    json replay = json::parse(strReplay, nullptr, false);
    if (replay.is_object())
        fields["replay"] = std::move(replay);
    return fields;
}

// What went wrong, for the log: the transport error or the status.
std::string Describe(const eng::HttpResponse& response)
{
    return response.error.empty() ? "status " + std::to_string(response.status) : response.error;
}

// parse-server's error code in a refusal ({"code":N,"error":"..."}), or 0.
int ParseErrorCode(const eng::HttpResponse& response)
{
    const json reply = json::parse(response.body, nullptr, false);
    return reply.is_object() && reply.contains("code") && reply["code"].is_number_integer() ? reply["code"].get<int>()
                                                                                            : 0;
}

// No answer, an overloaded server or too many requests: the same save may land later.
bool IsWorthRetrying(const eng::HttpResponse& response)
{
    return !response.error.empty() || response.status == 0 || response.status == 429 || response.status >= 500;
}

// The anonymous user's id: 128 random bits in the UUID form.
std::string MakeAnonymousId()
{
    static std::mt19937_64 s_generator{std::random_device{}()};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string strId;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            strId += '-';
        strId += HEX[s_generator() & 15];
    }
    return strId;
}

std::string TextField(const std::string& strBody, const char* pszKey)
{
    const json reply = json::parse(strBody, nullptr, false);
    return reply.is_object() && reply.contains(pszKey) && reply[pszKey].is_string() ? reply[pszKey].get<std::string>()
                                                                                    : std::string();
}

}  // namespace

// Trailing slashes are stripped because each path starts with its own: "/parse//" becomes
// "/parse", and "/classes/..." then joins with one slash.
CRestScoreTable::CRestScoreTable(std::string strServerUrl, std::string strApplicationId, std::string strClientKey,
                                 ParseXDelegate& listener)
    : CScoreTable(listener),
      m_strServerUrl(std::move(strServerUrl)),
      m_strApplicationId(std::move(strApplicationId)),
      m_strClientKey(std::move(strClientKey))
{
    while (!m_strServerUrl.empty() && m_strServerUrl.back() == '/') m_strServerUrl.pop_back();
    eng::context().scheduler().scheduleUpdate(this, 0, false, [this](float) { m_cHttp.deliverCompleted(); });
}

CRestScoreTable::~CRestScoreTable()
{
    // The table can outlive the engine context, hence the test. The update must go before m_cHttp
    // does, as its lambda uses that member; the base destructor would remove it too late.
    if (eng::hasContext()) eng::context().scheduler().unscheduleUpdate(this);
    m_cHttp.shutdown();
}

void CRestScoreTable::SetTimeouts(long nConnectMs, long nTotalMs)
{
    m_nConnectTimeoutMs = nConnectMs;
    m_nTotalTimeoutMs = nTotalMs;
}

void CRestScoreTable::SetRetryDelays(float fFirstSeconds, float fMaxSeconds)
{
    m_fRetryFirstSeconds = fFirstSeconds;
    m_fRetryMaxSeconds = fMaxSeconds;
}

namespace {
constexpr const char* PENDING_NAMES[] = {"all-time", "daily"};  // the file's lines, by EPending
}  // namespace

void CRestScoreTable::SetPendingFile(std::string strPath)
{
    m_strPendingFile = std::move(strPath);
}

std::vector<CRestScoreTable::EPending> CRestScoreTable::ReadPending(const std::string& strPath)
{
    std::vector<EPending> vecPending;
    std::ifstream file(strPath);
    for (std::string strLine; std::getline(file, strLine);) {
        for (EPending eTable : {EPending::ALL_TIME, EPending::DAILY})
            if (strLine == PENDING_NAMES[int(eTable)] &&
                std::find(vecPending.begin(), vecPending.end(), eTable) == vecPending.end())
                vecPending.push_back(eTable);
    }
    return vecPending;
}

// Rewrites the file through a temporary one, or removes it when nothing waits.
void CRestScoreTable::MarkPending(EPending eTable, bool bPending)
{
    if (m_strPendingFile.empty() || m_abPending[int(eTable)] == bPending)
        return;
    m_abPending[int(eTable)] = bPending;
    if (!m_abPending[0] && !m_abPending[1]) {
        std::remove(m_strPendingFile.c_str());
        return;
    }
    const std::string strTemporary = m_strPendingFile + ".tmp";
    {
        std::ofstream file(strTemporary, std::ios::trunc);
        for (EPending eKind : {EPending::ALL_TIME, EPending::DAILY})
            if (m_abPending[int(eKind)])
                file << PENDING_NAMES[int(eKind)] << '\n';
        if (!file.flush()) {
            eng::log("[ScoreTable] cannot keep the waiting saves in %s", m_strPendingFile.c_str());
            return;
        }
    }
    std::rename(strTemporary.c_str(), m_strPendingFile.c_str());
}

void CRestScoreTable::SetSession(const std::string& strAnonymousId, const std::string& strSessionToken)
{
    m_strAnonymousId = strAnonymousId;
    m_strSessionToken = strSessionToken;
}

eng::HttpRequest CRestScoreTable::MakeRequest(eng::HttpRequest::Method eMethod, const std::string& strPath) const
{
    eng::HttpRequest request;
    request.method = eMethod;
    request.url = m_strServerUrl + strPath;
    request.headers = {"X-Parse-Application-Id: " + m_strApplicationId, "X-Parse-REST-API-Key: " + m_strClientKey,
                       "Content-Type: application/json"};
    if (!m_strSessionToken.empty())
        request.headers.push_back("X-Parse-Session-Token: " + m_strSessionToken);
    request.maxRedirects = 0;
    request.connectTimeoutMs = m_nConnectTimeoutMs;
    request.totalTimeoutMs = m_nTotalTimeoutMs;
    return request;
}

void CRestScoreTable::SaveScore(const std::string& strClass, const std::string& strName, int nScore,
                                const std::string& strObjectId, const std::string& strReplay)
{
    SSave save{strClass, strName, nScore, strObjectId, strReplay};
    MarkPending(EPending::ALL_TIME, true);
    if (m_bSaveInFlight) {
        m_optNextSave = std::move(save);
        return;
    }
    SendSave(std::move(save));
}

void CRestScoreTable::SendSave(SSave save)
{
    m_bSaveInFlight = true;
    m_bDailyInFlight = !save.m_strDay.empty();
    if (m_strAnonymousId.empty()) {
        // A first save, or a save data from before players signed in (its record, made by nobody,
        // stays as it was): a new player with a new record. The id is kept before the sign-up.
        save.m_strObjectId.clear();
        m_strAnonymousId = MakeAnonymousId();
        m_strSessionToken.clear();
        PostSession(m_strAnonymousId, "");
        Post([this, save] { SignUp(save); });
    } else if (m_strSessionToken.empty()) {
        SignUp(std::move(save));
    } else if (save.m_strObjectId.empty()) {
        NewRecord(std::move(save));
    } else {
        SendUpdate(std::move(save));
    }
}

// Signs up with the anonymous id, or signs in again when the server knows it already.
void CRestScoreTable::SignUp(SSave save)
{
    ++save.m_nSignUps;
    eng::HttpRequest request = MakeRequest(eng::HttpRequest::Method::Post, "/users");
    request.body = json{{"authData", {{"anonymous", {{"id", m_strAnonymousId}}}}}}.dump();
    m_cHttp.send(std::move(request), [this, save](const eng::HttpResponse& response) {
        const std::string strToken = response.ok() ? TextField(response.body, "sessionToken") : std::string();
        if (strToken.empty()) {
            OnRefused(save, response, "sign-up");
            return;
        }
        m_strSessionToken = strToken;
        PostSession(m_strAnonymousId, strToken);
        SendSave(save);
    });
}

void CRestScoreTable::NewRecord(SSave save)
{
    save.m_strObjectId = MakeObjectId();
    save.m_bCreateRefusedAsDuplicate = false;
    if (save.m_strDay.empty())
        PostObjectIdThen(save.m_strObjectId, [this, save] { SendCreate(save); });
    else
        PostDailyObjectIdThen(save.m_strObjectId, [this, save] { SendCreate(save); });
}

void CRestScoreTable::SendCreate(SSave save)
{
    eng::HttpRequest request = MakeRequest(eng::HttpRequest::Method::Post,
                                           "/classes/" + eng::percentEncode(save.m_strClass));
    json fields = RecordFields(save.m_strName, save.m_nScore, save.m_strReplay, save.m_strDay);
    fields["objectId"] = save.m_strObjectId;
    request.body = fields.dump();
    m_cHttp.send(std::move(request), [this, save](const eng::HttpResponse& response) mutable {
        if (response.ok()) {
            Finish(save.m_strObjectId);
        } else if (ParseErrorCode(response) == PARSE_DUPLICATE_VALUE && !save.m_bCreateRefusedAsDuplicate) {
            // Made by an earlier try whose answer was lost, or someone else's id: the update tells.
            save.m_bCreateRefusedAsDuplicate = true;
            SendUpdate(save);
        } else {
            OnRefused(save, response, "create");
        }
    });
}

void CRestScoreTable::SendUpdate(SSave save)
{
    eng::HttpRequest request = MakeRequest(eng::HttpRequest::Method::Put, "/classes/" +
                                               eng::percentEncode(save.m_strClass) + "/" +
                                               eng::percentEncode(save.m_strObjectId));
    request.body = RecordFields(save.m_strName, save.m_nScore, save.m_strReplay, save.m_strDay).dump();
    m_cHttp.send(std::move(request), [this, save](const eng::HttpResponse& response) {
        if (response.ok()) {
            if (save.m_strDay.empty())
                PostObjectId(save.m_strObjectId);
            else
                PostDailyObjectId(save.m_strObjectId);
            Finish(save.m_strObjectId);
        } else if (response.status == 404 && save.m_bCreateRefusedAsDuplicate) {
            NewRecord(save);  // the id belongs to a record that is not this player's
        } else if (response.status == 404) {
            SendCreate(save);  // a creation cut short, or a record gone: made under the same id
        } else {
            OnRefused(save, response, "update");
        }
    });
}

void CRestScoreTable::OnRefused(const SSave& save, const eng::HttpResponse& response, const char* pszWhat)
{
    if (ParseErrorCode(response) == PARSE_INVALID_SESSION_TOKEN && save.m_nSignUps < MAX_SIGN_UPS_PER_SAVE) {
        // The server no longer knows the session (a new server, a wiped table): sign in again.
        m_strSessionToken.clear();
        SignUp(save);
        return;
    }
    if (IsWorthRetrying(response)) {
        eng::log("[ScoreTable] %s failed, trying again later: %s", pszWhat, Describe(response).c_str());
        RetryLater(save);
        return;
    }
    eng::log("[ScoreTable] %s refused: %s", pszWhat, Describe(response).c_str());
    Finish("");
}

// Sends the save again after the wait, or the save asked for since, which replaces it.
void CRestScoreTable::RetryLater(SSave save)
{
    m_fRetryDelay = m_fRetryDelay == 0.0f ? m_fRetryFirstSeconds : std::min(m_fRetryDelay * 2.0f, m_fRetryMaxSeconds);
    eng::context().scheduler().scheduleOnce(
        [this, save](float) {
            SSave next = save;
            std::optional<SSave>& optSince = save.m_strDay.empty() ? m_optNextSave : m_optNextDailySave;
            if (optSince) {
                next = std::move(*optSince);
                optSince.reset();
                if (!save.m_strObjectId.empty())
                    next.m_strObjectId = save.m_strObjectId;
            }
            next.m_nSignUps = 0;
            SendSave(std::move(next));
        },
        this, m_fRetryDelay, false, RETRY_KEY);
}

// Sends the save of the same table that waited, with the id this one settled on; else the other
// table's.
void CRestScoreTable::Finish(const std::string& strObjectId)
{
    m_bSaveInFlight = false;
    m_fRetryDelay = 0.0f;
    std::optional<SSave>& optSame = m_bDailyInFlight ? m_optNextDailySave : m_optNextSave;
    std::optional<SSave>& optOther = m_bDailyInFlight ? m_optNextSave : m_optNextDailySave;
    if (!optSame)
        MarkPending(m_bDailyInFlight ? EPending::DAILY : EPending::ALL_TIME, false);
    std::optional<SSave>& optNext = optSame ? optSame : optOther;
    if (!optNext)
        return;
    SSave next = std::move(*optNext);
    if (&optNext == &optSame && !strObjectId.empty())
        next.m_strObjectId = strObjectId;
    optNext.reset();
    SendSave(std::move(next));
}

void CRestScoreTable::FetchRanking(const std::string& strClass)
{
    m_cHttp.send(MakeRequest(eng::HttpRequest::Method::Get, "/classes/" + eng::percentEncode(strClass) + RANKING_QUERY),
                 [this](const eng::HttpResponse& response) { OnRanking(response); });
}

void CRestScoreTable::SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore,
                                     const std::string& strDay, const std::string& strObjectId,
                                     const std::string& strReplay)
{
    SSave save{strClass, strName, nScore, strObjectId, strReplay, strDay};
    MarkPending(EPending::DAILY, true);
    if (m_bSaveInFlight) {
        m_optNextDailySave = std::move(save);
        return;
    }
    SendSave(std::move(save));
}

void CRestScoreTable::FetchDailyRanking(const std::string& strClass, const std::string& strDay)
{
    const std::string strWhere = json{{"day", strDay}}.dump();
    m_cHttp.send(MakeRequest(eng::HttpRequest::Method::Get,
                             "/classes/" + eng::percentEncode(strClass) + RANKING_QUERY +
                                 "&where=" + eng::percentEncode(strWhere)),
                 [this](const eng::HttpResponse& response) { OnRanking(response); });
}

void CRestScoreTable::OnRanking(const eng::HttpResponse& response)
{
    if (!response.ok()) {
        eng::log("[ScoreTable] ranking failed: %s", Describe(response).c_str());
        PostFail();
        return;
    }
    std::vector<SScoreRecord> vecRows;
    if (!ReadRankingReply(response.body, vecRows)) {
        eng::log("[ScoreTable] ranking reply unreadable");
        PostFail();
        return;
    }
    PostRanking(std::move(vecRows));
}
