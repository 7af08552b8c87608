#pragma once

#include "base/AppConfig.h"  // the game-services ids
#include "engine/base/Color.h"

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
