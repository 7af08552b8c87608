// One entry of the online leaderboard, as the host delivered it.
#pragma once

#include <string>

struct SLeaderboardUnit {
    std::string m_strObjectId;  // id of the entry's record in the online table
    std::string m_strPlayerName;
    int m_nScore = 0;
};
