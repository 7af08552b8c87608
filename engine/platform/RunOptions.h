// RunOptions: the command-line options the platform itself understands (window, headless frames,
// screenshot, writable folder, language) and the window's title. Unknown arguments are kept, in
// order, for the host to read.
#pragma once

#include "engine/core/Display.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct RunOptions {
  bool headless = false;           // --headless: SDL's offscreen driver, each frame exactly one frame
                                   // interval (1/60 s) of game time
  int64_t frames = -1;             // --frames N: quit after N frames (-1: run until quit)
  int width = int(kDefaultFrameSize.width);    // --window WxH: the frame size
  int height = int(kDefaultFrameSize.height);
  std::string writableDir;         // --writable-dir DIR
  std::string screenshot;          // --screenshot PATH: the last frame as PNG
  std::string lang;                // --lang CODE
  std::string title;               // the window's title (the host names its program)
  std::string icon;                // the window's icon, a PNG file (none when empty)
  std::vector<std::string> extra;  // everything else
  std::vector<std::string> errors; // malformed values, one message each

  static RunOptions parse(int argc, const char* const* argv);
};

}  // namespace eng
