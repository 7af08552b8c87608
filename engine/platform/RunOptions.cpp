/*
 * Turns the argument list into a RunOptions in a single pass that never aborts. Each recognised
 * option may pull the next argument as its value, malformed numbers and sizes add a message to
 * `errors`, and unrecognised arguments go to `extra`.
 */
#include "engine/platform/RunOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace eng {

namespace {

template <typename T>
bool parseNumber(std::string_view text, T& out) {
  // from_chars may stop early, so the end pointer is checked too: "60" passes, "60s" does not.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  // Parsed into locals so that a rejected size, such as "800x0", leaves the caller's width and
  // height as they were.
  int w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

RunOptions RunOptions::parse(int argc, const char* const* argv) {
  RunOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // Advances `i`, so the loop does not read the value as another option. With nothing following,
    // `i` stays put.
    const auto value = [&]() -> std::string_view { return hasValue ? argv[++i] : ""; };
    const auto bad = [&](std::string_view what) {
      options.errors.push_back("bad value for " + std::string(arg) + ": " + std::string(what));
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      const std::string_view v = value();
      if (!parseNumber(v, options.frames) || options.frames < 0) bad(v);
    } else if (arg == "--window") {
      const std::string_view v = value();
      if (!parseSize(v, options.width, options.height)) bad(v);
    } else if (arg == "--writable-dir") {
      options.writableDir = value();
    } else if (arg == "--screenshot") {
      options.screenshot = value();
    } else if (arg == "--lang") {
      options.lang = value();
    } else {
      options.extra.emplace_back(arg);
    }
  }
  return options;
}

}  // namespace eng
