#pragma once

#include <array>
#include <string>

#include "engine/base/Color.h"

// Layout metrics: frame pixels and the design area (640 x 960 design units) centred in them.
// Fixed once per process by ApplyLayoutMetrics; a length of d design units is d / scale on screen.
extern float SCREEN_SIZE_WIDTH;
extern float SCREEN_SIZE_HEIGHT;
extern float DESIGN_WIDTH;
extern float DESIGN_HEIGHT;
extern float GLOBAL_CONTENT_SCALE_FACTOR;
extern bool APPLY_CONTENT_SCALE_FACTOR;
extern float DESIGN_PIVOT_LEFT;
extern float DESIGN_PIVOT_RIGHT;
extern float DESIGN_PIVOT_BOTTOM;
extern float DESIGN_PIVOT_TOP;
extern float ADMOB_BANNER_HEIGHT;

// A length of d design units in frame pixels.
inline float D(float d)
{
    return d / GLOBAL_CONTENT_SCALE_FACTOR;
}

// Reads the frame size and, the first time only, derives the scale and every metric from it and
// gives the scale to the engine. Returns whether the metrics were computed by this call.
bool ApplyLayoutMetrics(float screenWidth, float screenHeight);

// Shared colours.
inline constexpr eng::Color3B NORMAL_COLOR{255, 255, 255};
inline constexpr eng::Color3B DARKEN_COLOR{120, 120, 140};
inline constexpr eng::Color3B DARKEN_COLOR_MORE{64, 64, 64};
inline constexpr eng::Color3B DARKEN_COLOR_SUPER{24, 24, 24};
// Opacity of the black underlay behind every dialog, pause and results panel.
inline constexpr int DARKEN_LAYER_ALPHA = 160;

// Screen layers under the root scene; -1 means none.
enum K_SCENE {
    K_SCENE_NONE = -1,
    K_SCENE_BOOT = 0,
    K_SCENE_TRACK = 1,
};

// Background music; -1 means none.
enum K_BGM {
    K_BGM_NONE = -1,
    K_BGM_SILENT = 0,
    K_BGM_MAIN = 1,
};

// Game modes: 0 is the one playable mode; the title screen stores 2 (no game).
enum K_GAME_MODE {
    K_GAME_MODE_MINIGAME = 0,
    K_GAME_MODE_TITLE = 2,
};

// Analytics text of each game mode.
inline constexpr std::array<const char*, 2> GAME_MODE_TEXT{"MiniGame", ""};

// Game-services leaderboard id per game mode (both hold the same id) and the achievement ids;
// filled from the configuration by CAppConfig.
extern std::array<std::string, 2> GAMECENTER_LEADERBOARD_ID;
extern std::array<std::string, 5> GAMECENTER_ACHIEVEMENT_ID;
