// The render test scene: one of each drawing feature at fixed places of a 640 x 960 frame, so that a
// screenshot can be checked pixel by pixel. Its sprite sheet (encrypted), nine-slice frame, bar and
// repeating texture are generated into a folder first; the fonts come from the shipped assets.
#pragma once

#include "engine/render/TextureArchive.h"
#include "engine/scene/Scene.h"

#include <string>

namespace demo {

// The key the demo sheet is encrypted with.
constexpr eng::TextureKey kDemoKey{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};

// Writes demo_sheet.pvr.ccz, demo_sheet.plist and demo_stripe.png into `directory`.
bool writeFixtures(const std::string& directory);
// Installs the key, loads the fixtures from `directory` and builds the scene (autoreleased).
eng::Scene* createScene(const std::string& directory);

}  // namespace demo
