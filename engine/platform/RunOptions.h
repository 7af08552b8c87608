// RunOptions: the command-line options every run of the game understands. Unknown arguments are
// kept, in order, for the game to read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct RunOptions {
  bool headless = false;           // --headless: SDL's offscreen driver, each frame exactly one frame
                                   // interval (1/60 s) of game time
  int64_t frames = -1;             // --frames N: quit after N frames (-1: run until quit)
  int width = 640;                 // --window WxH: the frame size
  int height = 960;
  std::optional<uint64_t> seed;    // --seed N
  std::string writableDir;         // --writable-dir DIR
  std::string screenshot;          // --screenshot PATH: the last frame as PNG
  std::string script;              // --script FILE
  bool autoplay = false;           // --autoplay
  std::string lang;                // --lang CODE
  std::vector<std::string> extra;  // everything else
  std::vector<std::string> errors; // malformed values, one message each

  static RunOptions parse(int argc, const char* const* argv);
};

}  // namespace eng
