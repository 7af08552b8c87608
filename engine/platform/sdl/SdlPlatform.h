// SdlPlatform: the SDL2 window (or the offscreen surface when headless), the GLES 2.0 context, the
// renderer, the frame loop and the translation of SDL events into engine input. Used by
// runApplication; main thread only.
//
// The window is resizable and shows the frame letterboxed at any size; F11 switches full screen on
// and off. Its size is kept in the settings store ("WindowWidth", "WindowHeight") when the game ends
// and the next window opens at it. Losing the focus counts as going to the background, as being
// minimised does. Headless runs neither read nor keep the size.
#pragma once

#include "engine/platform/ApplicationDelegate.h"
#include "engine/platform/RunOptions.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"
#include "engine/base/Vec2.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace eng {

class GLRenderDevice;
class StageRenderer;

class SdlPlatform {
public:
  explicit SdlPlatform(const RunOptions& options);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // The video subsystem and the GL driver, no window yet (open() does it too); false when SDL has
  // no video. The driver stays loaded until the process ends.
  static bool prepareVideo(const RunOptions& options);
  // Window, context and renderer; false (logged) when no GL context can be made.
  bool open();
  int run(ApplicationDelegate& delegate);
  void quit() { m_running = false; }
  bool hasRealWindow() const;
  // Puts UTF-8 text on the desktop clipboard; false (logged) when SDL cannot.
  bool setClipboardText(const std::string& utf8);
  bool saveScreenshot(const std::string& path);

  // Injection: builds the SDL event a real device would send and queues it.
  void pushTouch(TouchPhase phase, int id, Vec2 location);
  void pushKey(KeyCode key, bool pressed);
  void pushText(const std::string& utf8);
  void pushBackground() { pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }
  void pushForeground() { pushWindowEvent(SDL_WINDOWEVENT_RESTORED); }

  // "Linux", "Windows"...: the system SDL runs on.
  static const char* platformName();

private:
  bool createContext();
  void handleEvent(const SDL_Event& event, ApplicationDelegate& delegate);
  void handleMouse(const SDL_Event& event);
  void handleFinger(const SDL_Event& event);
  void handleKey(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event, ApplicationDelegate& delegate);
  void toggleFullscreen();
  void setWindowIcon(const std::string& path);
  void initialWindowSize(int& width, int& height) const;
  void rememberWindowSize() const;
  void enterBackground(ApplicationDelegate& delegate);
  void enterForeground(ApplicationDelegate& delegate);
  Vec2 windowToFrame(float x, float y) const;
  // One step of the stage, drawn and shown or (draw false) not drawn at all.
  void stepFrame(float dt, bool draw);
  // Frames go straight into the window when it shows them pixel for pixel: a window run whose
  // drawable has the frame's size and 8 bits per colour channel. Headless frames are screenshots.
  bool framesFitWindow() const;
  // Draws the running scene again (nothing has changed it since it was stepped), into the frame's
  // target for a screenshot (intoTarget) or wherever frames go now.
  void redrawFrame(bool intoTarget);
  void presentFrame();
  void pushWindowEvent(uint8_t event);

  RunOptions m_options;
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  std::unique_ptr<GLRenderDevice> m_device;
  std::unique_ptr<StageRenderer> m_stageRenderer;
  std::map<SDL_FingerID, int> m_fingers;  // real fingers -> touch ids 1, 2, ...
  bool m_mouseDown = false;
  bool m_running = false;
  bool m_inBackground = false;
  bool m_hadFocus = false;
  bool m_windowShown = true;        // neither hidden nor minimised
  bool m_stepped = false;           // a frame has run
  bool m_lastStepInTarget = false;  // the frame's target holds the last frame stepped
  bool m_frameDrawn = false;        // a frame has been drawn at all
};

}  // namespace eng
