#include "desktop/score/RestScoreTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "desktop/score/RankingReply.h"

namespace {

using json = nlohmann::json;

std::string RecordBody(const std::string& strName, int nScore)
{
    return json{{"playerName", strName}, {"score", nScore}}.dump();
}

// What went wrong, for the log: the transport error or the status.
std::string Describe(const eng::HttpResponse& response)
{
    return response.error.empty() ? "status " + std::to_string(response.status) : response.error;
}

}  // namespace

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
    if (eng::hasContext()) eng::context().scheduler().unscheduleUpdate(this);
    m_cHttp.shutdown();
}

void CRestScoreTable::SetTimeouts(long nConnectMs, long nTotalMs)
{
    m_nConnectTimeoutMs = nConnectMs;
    m_nTotalTimeoutMs = nTotalMs;
}

eng::HttpRequest CRestScoreTable::MakeRequest(eng::HttpRequest::Method eMethod, const std::string& strPath) const
{
    eng::HttpRequest request;
    request.method = eMethod;
    request.url = m_strServerUrl + strPath;
    request.headers = {"X-Parse-Application-Id: " + m_strApplicationId, "X-Parse-REST-API-Key: " + m_strClientKey,
                       "Content-Type: application/json"};
    request.maxRedirects = 0;
    request.connectTimeoutMs = m_nConnectTimeoutMs;
    request.totalTimeoutMs = m_nTotalTimeoutMs;
    return request;
}

void CRestScoreTable::SaveScore(const std::string& strClass, const std::string& strName, int nScore,
                                const std::string& strObjectId)
{
    SSave save{strClass, strName, nScore, strObjectId};
    if (m_bSaveInFlight) {
        m_optNextSave = std::move(save);
        return;
    }
    SendSave(save);
}

void CRestScoreTable::SendSave(const SSave& save)
{
    if (save.m_strObjectId.empty()) {
        SendCreate(save);
        return;
    }
    m_bSaveInFlight = true;
    eng::HttpRequest request = MakeRequest(eng::HttpRequest::Method::Put, "/classes/" +
                                               eng::percentEncode(save.m_strClass) + "/" +
                                               eng::percentEncode(save.m_strObjectId));
    request.body = RecordBody(save.m_strName, save.m_nScore);
    m_cHttp.send(std::move(request), [this, save](const eng::HttpResponse& response) {
        if (response.ok()) {
            OnSaved(save.m_strObjectId);
        } else if (response.status == 404) {
            SendCreate(save);  // the record is gone from the table: make a new one
        } else {
            eng::log("[ScoreTable] update refused: %s", Describe(response).c_str());
            OnSaved("");
        }
    });
}

void CRestScoreTable::SendCreate(const SSave& save)
{
    m_bSaveInFlight = true;
    eng::HttpRequest request = MakeRequest(eng::HttpRequest::Method::Post, "/classes/" + eng::percentEncode(save.m_strClass));
    request.body = RecordBody(save.m_strName, save.m_nScore);
    m_cHttp.send(std::move(request), [this](const eng::HttpResponse& response) {
        std::string strObjectId;
        if (response.ok()) {
            const json reply = json::parse(response.body, nullptr, false);
            if (reply.is_object() && reply.contains("objectId") && reply["objectId"].is_string()) {
                strObjectId = reply["objectId"].get<std::string>();
            }
        }
        if (strObjectId.empty()) eng::log("[ScoreTable] create refused: %s", Describe(response).c_str());
        OnSaved(strObjectId);
    });
}

// Reports the record's id (when there is one) and sends the save that waited, with that id.
void CRestScoreTable::OnSaved(const std::string& strObjectId)
{
    m_bSaveInFlight = false;
    if (!strObjectId.empty()) PostObjectId(strObjectId);
    if (!m_optNextSave) return;
    SSave next = std::move(*m_optNextSave);
    m_optNextSave.reset();
    if (next.m_strObjectId.empty()) next.m_strObjectId = strObjectId;
    SendSave(next);
}

void CRestScoreTable::FetchRanking(const std::string& strClass)
{
    m_cHttp.send(MakeRequest(eng::HttpRequest::Method::Get, "/classes/" + eng::percentEncode(strClass) + RANKING_QUERY),
                 [this](const eng::HttpResponse& response) { OnRanking(response); });
}

void CRestScoreTable::SaveDailyScore(const std::string& strClass, const std::string& strName, int nScore,
                                     const std::string& strDay, const std::string& strObjectId)
{
    std::string strPath = "/classes/" + eng::percentEncode(strClass);
    if (!strObjectId.empty())
        strPath += "/" + eng::percentEncode(strObjectId);
    eng::HttpRequest request = MakeRequest(
        strObjectId.empty() ? eng::HttpRequest::Method::Post : eng::HttpRequest::Method::Put, strPath);
    request.body = json{{"playerName", strName}, {"score", nScore}, {"day", strDay}}.dump();
    m_cHttp.send(std::move(request), [this, strObjectId](const eng::HttpResponse& response) {
        std::string strId = strObjectId;
        if (response.ok() && strId.empty()) {
            const json reply = json::parse(response.body, nullptr, false);
            if (reply.is_object() && reply.contains("objectId") && reply["objectId"].is_string())
                strId = reply["objectId"].get<std::string>();
        }
        if (!response.ok() || strId.empty()) {
            eng::log("[ScoreTable] daily save refused: %s", Describe(response).c_str());
            return;
        }
        PostDailyObjectId(strId);
    });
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
