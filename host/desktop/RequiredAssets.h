#pragma once

#include <functional>
#include <string>

// The assets the game cannot run without, checked once at start before the window opens: the
// configuration with its texture key, the compulsory sprite sheets and their textures (decoded in
// full, so a damaged byte shows), the spot catalogue and its pictures, the two label fonts and the
// score's bitmap font. Sounds and the fallback fonts are optional: the game runs quietly without
// them. Returns "" when everything loads, else "<file>: <why>" for the first that does not.
// `meanwhile` runs on the calling thread while the sheets' textures decode on worker threads.
std::string FindBrokenRequiredAsset(const std::function<void()>& meanwhile);
