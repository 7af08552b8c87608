#include "desktop/score/RankingReply.h"

#include <nlohmann/json.hpp>

#include <cstdint>

bool ReadRankingReply(const std::string& strBody, std::vector<SScoreRecord>& vecRows)
{
    using json = nlohmann::json;
    const json reply = json::parse(strBody, nullptr, false);
    if (!reply.is_object() || !reply.contains("results") || !reply["results"].is_array())
        return false;
    for (const json& row : reply["results"]) {
        if (!row.is_object())
            continue;
        const auto id = row.find("objectId");
        const auto name = row.find("playerName");
        const auto score = row.find("score");
        if (id == row.end() || name == row.end() || score == row.end() || !id->is_string() || !name->is_string() ||
            !score->is_number_integer()) {
            continue;
        }
        const long long nScore = score->get<long long>();
        if (nScore < 0 || nScore > INT32_MAX)
            continue;
        vecRows.push_back({id->get<std::string>(), name->get<std::string>(), static_cast<int>(nScore)});
        if (vecRows.size() == static_cast<size_t>(CScoreTable::RANKING_ROWS))
            break;
    }
    return true;
}
