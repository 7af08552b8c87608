// Application: the running program as the game sees it: language, platform, opening links, quitting,
// and, for scripted runs, a per-frame hook, input injection (through the same path as real SDL
// events) and screenshots of the frame just drawn. runApplication() opens the window (or the
// headless offscreen surface), runs the frame loop and calls the delegate. One platform, two modes;
// the game never needs to know which one runs. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/base/Vec2.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"
#include "engine/platform/ApplicationDelegate.h"
#include "engine/platform/RunOptions.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class SdlPlatform;

class Application {
public:
  Application() = default;
  enum Platform { kWindows = 0, kLinux = 1, kMacOS = 2, kAndroid = 3, kIPhone = 4, kIPad = 5 };

  // "en", "fr", "zh-Hans", "zh-Hant"...: --lang, else the environment's locale, else "en".
  const std::string& languageCode() const { return m_languageCode; }
  int platformId() const { return kLinux; }
  std::string deviceModel() const;
  // Logs the address; hands it to xdg-open only in a real window (never through a shell).
  void openURL(const std::string& url);
  // Whether a real window runs: not headless, not without a platform (tests). Only then may the
  // program hand work to the desktop (a browser, another program, the clipboard).
  bool hasRealWindow() const;
  // Puts UTF-8 text on the desktop's clipboard in a real window; false otherwise.
  bool setClipboardText(const std::string& utf8);
  // Ends the frame loop after the current frame.
  void quit();

  const RunOptions& options() const { return m_options; }
  bool isHeadless() const { return m_options.headless; }
  uint64_t frameIndex() const { return m_frameIndex; }

  // Scripted runs. The hook runs before each frame's step, with the frame's index (0 first).
  void setFrameHook(std::function<void(uint64_t frameIndex)> hook) { m_frameHook = std::move(hook); }
  // Called from the frame hook: the frame about to run is stepped as usual (input delivered, exactly
  // one frame interval of game time, no waiting for the display) but not drawn. Runs that look at a
  // few frames only skip the rest; a screenshot of a skipped frame draws it first.
  void skipDrawing() { m_skipDrawing = true; }
  // Frame-pixel location; delivered with the next frame's input.
  void injectTouch(TouchPhase phase, int id, Vec2 location);
  void injectKey(KeyCode key);  // press and release
  void injectText(const std::string& utf8);
  void injectBackground();
  void injectForeground();
  // Saves the last frame stepped as PNG (RGB); false (logged) when there is none or writing fails.
  bool saveScreenshot(const std::string& path);

private:
  friend class SdlPlatform;
  friend int runApplication(ApplicationDelegate& delegate, const RunOptions& options);
  void configure(const RunOptions& options);

  RunOptions m_options;
  std::string m_languageCode = "en";
  std::function<void(uint64_t)> m_frameHook;
  uint64_t m_frameIndex = 0;
  bool m_skipDrawing = false;
  SdlPlatform* m_platform = nullptr;
};

// Runs the application until it quits or --frames N frames have run; returns the exit code. When it
// returns, the GL context is gone and the texture, frame and bitmap-font caches are empty.
int runApplication(ApplicationDelegate& delegate, const RunOptions& options);

// Opens the video system and loads the GL driver ahead of runApplication, which would do it first
// thing: a caller can overlap the driver's loading with start-up work on other threads. Shows
// nothing; a failure is left for runApplication to report.
void prepareGraphics(const RunOptions& options);

// The language code of a POSIX locale name ("pt_BR.UTF-8" -> "pt", "zh_TW" -> "zh-Hant").
std::string languageCodeFromLocale(const std::string& locale);

}  // namespace eng
