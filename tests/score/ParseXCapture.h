// Records what the score table answers through the parsexOn* handlers, one text per event:
// "id:X", "begin", "data:ID|NAME|SCORE", "done", "fail".
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& CapturedParseXEvents();
