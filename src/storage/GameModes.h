#pragma once

#include <array>

// Game modes: 0 is the one playable mode; the title screen stores 2 (no game).
enum K_GAME_MODE {
    K_GAME_MODE_MINIGAME = 0,
    K_GAME_MODE_TITLE = 2,
};

// Analytics text of each game mode.
inline constexpr std::array<const char*, 2> GAME_MODE_TEXT{"MiniGame", ""};
