// Fuzzes the REST score table's ranking reply reader: any body a server sends is read or refused,
// and the rows it gives are within the ranking's bounds.
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/score/RankingReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<SScoreRecord> rows;
    ReadRankingReply(std::string(reinterpret_cast<const char*>(data), size), rows);
    if (rows.size() > static_cast<size_t>(CScoreTable::RANKING_ROWS))
        __builtin_trap();
    for (const SScoreRecord& row : rows)
        if (row.m_nScore < 0)
            __builtin_trap();
    return 0;
}
