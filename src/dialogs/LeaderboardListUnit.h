// One row of the leaderboard list: an entry of the last fetch with its rank.
#pragma once

#include <cstdint>
#include <string>

struct SLeaderboardListUnit {
    int32_t m_nRank = 0;  // from 1
    std::string m_strObjectId;
    std::string m_strPlayerName;  // as shown: control characters dropped, cut to the row
    int32_t m_nScore = 0;
};
