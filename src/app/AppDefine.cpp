/*
 * Defines the shared id tables, whose strings stay empty until the configuration is loaded.
 */
#include "app/AppDefine.h"

std::array<std::string, 2> GAMECENTER_LEADERBOARD_ID;
std::array<std::string, 5> GAMECENTER_ACHIEVEMENT_ID;
