// The REST score table's ranking reply: {"results": [{"objectId", "playerName", "score"}, ...]}.
#pragma once

#include <string>
#include <vector>

#include "desktop/score/ScoreTable.h"

// Reads up to CScoreTable::RANKING_ROWS rows in reply order; a row without a text id and name or a
// whole score from 0 to INT32_MAX is skipped. False when the body is not such an object.
bool ReadRankingReply(const std::string& strBody, std::vector<SScoreRecord>& vecRows);
