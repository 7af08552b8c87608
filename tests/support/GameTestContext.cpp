// Every test of a program that links the game gets a fresh game object (base/GameContext.h): its
// data (made at once, as the application object does), catalogues, bridges and transition helper
// start new and go with the test. A benchmark
// program gets one around all its benchmarks.
#include <optional>

#include "app/AppData.h"
#include "base/GameContext.h"
#include "support/PerTestPart.h"

namespace {
std::optional<CGameContext> s_game;

void MakeGame()
{
    s_game.emplace();
    s_game->m_cAppData.GetOrMake();  // as the application object makes it
}

const bool s_bAdded = (AddPerTestPart(MakeGame, [] { s_game.reset(); }), true);
}  // namespace
