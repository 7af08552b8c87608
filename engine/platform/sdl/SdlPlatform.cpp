#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/core/TextInput.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/platform/ContextSetup.h"
#include "engine/platform/sdl/HugePageHeap.h"
#include "engine/platform/sdl/SdlLibrary.h"
#include "engine/runtime/StageRenderer.h"
#include "engine/render/gl/GLRenderDevice.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/core/Display.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Injected touches carry frame coordinates under this device id.
constexpr SDL_TouchID kInjectedTouchDevice = -7;

// initialWindowSize() reads these two keys and rememberWindowSize() writes them; renaming one
// loses the sizes already kept.
constexpr const char* kWindowWidthKey = "WindowWidth";
constexpr const char* kWindowHeightKey = "WindowHeight";

// Several SDL keys may share one engine key. A key without a case, such as a letter, still reaches
// the engine, as Other.
KeyCode engineKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return KeyCode::Other;
  }
}

// The way back for pushKey(). Where engineKey() merges keys, one stands for the group: Back
// becomes Escape, which handleKey() turns into Back again. Other becomes SDLK_UNKNOWN, which also
// comes back as Other.
SDL_Keycode sdlKey(KeyCode key) {
  switch (key) {
    case KeyCode::Back: return SDLK_ESCAPE;
    case KeyCode::Menu: return SDLK_MENU;
    case KeyCode::Enter: return SDLK_RETURN;
    case KeyCode::Backspace: return SDLK_BACKSPACE;
    case KeyCode::Space: return SDLK_SPACE;
    case KeyCode::Tab: return SDLK_TAB;
    case KeyCode::Left: return SDLK_LEFT;
    case KeyCode::Right: return SDLK_RIGHT;
    case KeyCode::Up: return SDLK_UP;
    case KeyCode::Down: return SDLK_DOWN;
    default: return SDLK_UNKNOWN;
  }
}

void setContextAttributes(bool preferred) {
  // Attributes persist between windows, so without the reset the fallback attempt would still
  // carry the preferred sizes.
  sdl().glResetAttributes();
  sdl().glSetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl().glSetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  sdl().glSetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl().glSetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The fallback asks only for a double-buffered ES 2.0 context and leaves colour, depth and
  // stencil sizes to SDL's defaults.
  if (!preferred) return;
  sdl().glSetAttribute(SDL_GL_RED_SIZE, 5);
  sdl().glSetAttribute(SDL_GL_GREEN_SIZE, 6);
  sdl().glSetAttribute(SDL_GL_BLUE_SIZE, 5);
  sdl().glSetAttribute(SDL_GL_ALPHA_SIZE, 0);
  sdl().glSetAttribute(SDL_GL_DEPTH_SIZE, 0);
  sdl().glSetAttribute(SDL_GL_STENCIL_SIZE, 1);
}

}  // namespace

SdlPlatform::SdlPlatform(const RunOptions& options) : m_options(options) {}

SdlPlatform::~SdlPlatform() {
  // The text input and the stage outlive this object, so both are detached before anything they
  // point to goes.
  context().textInput().setPlatformSwitch(nullptr);
  context().stage().setFrameRenderer(nullptr);
  m_stageRenderer.reset();
  // Cached textures live on this device's GL context: the context drops them with it.
  if (m_device) useRenderDevice(nullptr);
  // The device goes while its context still exists, and the context before its window.
  m_device.reset();
  if (m_context) sdl().glDeleteContext(m_context);
  if (m_window) sdl().destroyWindow(m_window);
  // The video subsystem (and the GL driver loaded in open()) stays up until the process ends.
}

const char* SdlPlatform::platformName() { return sdl().usable() ? sdl().getPlatform() : "Linux"; }

bool SdlPlatform::hasRealWindow() const {
  // The driver name is null until the video subsystem is up, which counts as no window.
  const char* driver = sdl().getCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool SdlPlatform::setClipboardText(const std::string& utf8) {
  if (sdl().setClipboardText(utf8.c_str()) == 0) return true;
  log("Clipboard not available: %s", sdl().getError());
  return false;
}

bool SdlPlatform::prepareVideo(const RunOptions& options) {
  backHeapWithHugePages();  // before the driver's first allocations
  if (!sdl().usable()) return false;
  if (options.headless) sdl().setHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Without a runtime folder Wayland cannot be reached, and asking it anyway puts its own error
  // line before ours: X11 is then the only windowing system to try.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!options.headless && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("XDG_RUNTIME_DIR") &&
      !(wayland && wayland[0] == '/'))
    sdl().setHint(SDL_HINT_VIDEODRIVER, "x11");
  sdl().setHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  sdl().setHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (sdl().initSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  // The GL ES driver is loaded once for the whole process: SDL would unload it with the last window,
  // and its few leftover allocations would then show up as leaks; a later run reuses it anyway.
  setContextAttributes(true);
  static const bool glLoaded = sdl().glLoadLibrary(nullptr) == 0;
  if (!glLoaded) log("GL library not loaded: %s", sdl().getError());
  return true;
}

bool SdlPlatform::open() {
  // Without a display SDL falls back to drawing offscreen: a window nobody sees is no window.
  const bool chosenDriver = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!sdl().usable()) {
    log("Cannot open a window: SDL is not available (%s). Install SDL 2 (libsdl2-2.0-0).", sdl().error().c_str());
    return false;
  }
  const bool initialised = prepareVideo(m_options);
  if (!initialised || (!m_options.headless && !chosenDriver && !hasRealWindow())) {
    log("Cannot open a window: no display is available (%s). Start the game in a desktop session, "
        "or with --headless.", initialised ? "no windowing system answered" : sdl().getError());
    return false;
  }
  if (!createContext()) return false;
  if (!m_options.headless) setWindowIcon(m_options.icon);
  sdl().stopTextInput();
  context().textInput().setPlatformSwitch([](bool on) { on ? sdl().startTextInput() : sdl().stopTextInput(); });

  m_device = std::make_unique<GLRenderDevice>();
  if (!m_device->isValid()) return false;
  useRenderDevice(m_device.get());
  m_stageRenderer = std::make_unique<StageRenderer>(context().renderer());
  context().display().setFrameSize({float(m_options.width), float(m_options.height)});
  context().stage().setFrameRenderer(m_stageRenderer.get());
  return true;
}

void SdlPlatform::initialWindowSize(int& width, int& height) const {
  width = m_options.width;
  height = m_options.height;
  if (m_options.headless) return;
  SettingsStore& settings = context().settings();
  const int keptWidth = settings.intFor(kWindowWidthKey), keptHeight = settings.intFor(kWindowHeightKey);
  // Both kept values must be positive, so a half-stored size falls back to the options.
  if (keptWidth > 0 && keptHeight > 0) {
    width = keptWidth;
    height = keptHeight;
  }
  SDL_Rect bounds;
  if (sdl().getDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
    // One factor for both sides keeps the proportions, and the 1.0 stops a small window from being
    // enlarged. A 2000x1000 window on 1000x900 usable pixels gives min(1, 0.5, 0.9) = 0.5, hence
    // 1000x500.
    const float fit = std::min({1.0f, float(bounds.w) / float(width), float(bounds.h) / float(height)});
    width = std::max(1, int(float(width) * fit));
    height = std::max(1, int(float(height) * fit));
  }
}

void SdlPlatform::rememberWindowSize() const {
  if (m_options.headless || !m_window) return;
  // A full-screen or minimised window does not have the size the player chose, so the size kept
  // earlier stands.
  if (sdl().getWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
  int width = 0, height = 0;
  sdl().getWindowSize(m_window, &width, &height);
  if (width <= 0 || height <= 0) return;
  SettingsStore& settings = context().settings();
  // An unchanged size is not written again.
  if (settings.intFor(kWindowWidthKey) == width && settings.intFor(kWindowHeightKey) == height) return;
  settings.setInt(kWindowWidthKey, width);
  settings.setInt(kWindowHeightKey, height);
}

void SdlPlatform::setWindowIcon(const std::string& path) {
  if (path.empty()) return;
  std::vector<uint8_t> png;
  Image icon;
  std::string error;
  if (!context().files().readBytes(path, png) || !icon.decodePng(png.data(), png.size(), error)) {
    log("Window icon %s not loaded%s%s", path.c_str(), error.empty() ? "" : ": ", error.c_str());
    return;
  }
  SDL_Surface* surface =
      sdl().createSurfaceFrom(icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  sdl().setWindowIcon(m_window, surface);
  sdl().freeSurface(surface);
}

void SdlPlatform::toggleFullscreen() {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
  // recognises the mode set below.
  const bool full = sdl().getWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN;
  if (sdl().setWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log("Full screen could not be switched: %s", sdl().getError());
}

bool SdlPlatform::createContext() {
  int width = 0, height = 0;
  initialWindowSize(width, height);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (m_options.headless ? 0 : SDL_WINDOW_RESIZABLE);
  // SDL fixes the pixel format when it creates the window, so the second attempt needs a new
  // window as well as new attributes. The first attempt that yields a context ends the loop.
  for (bool preferred : {true, false}) {
    setContextAttributes(preferred);
    m_window = sdl().createWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (m_window) m_context = sdl().glCreateContext(m_window);
    if (m_context) break;
    log("GL context (%s) failed: %s", preferred ? "RGB565, stencil 1" : "default", sdl().getError());
    if (m_window) sdl().destroyWindow(m_window);
    m_window = nullptr;
  }
  if (!m_context) {
    log("Cannot start: OpenGL ES 2.0 is not available (%s). Install or update the graphics driver "
        "(Mesa's EGL and GL ES libraries).", sdl().getError());
    return false;
  }
  sdl().glMakeCurrent(m_window, m_context);
  // Waits for the display's refresh where the driver allows it. With interval 0 the loop in run()
  // paces itself by sleeping instead.
  if (!m_options.headless && sdl().glSetSwapInterval(1) != 0) sdl().glSetSwapInterval(0);
  // Headless runs go as fast as they can.
  if (m_options.headless) sdl().glSetSwapInterval(0);
  return true;
}

int SdlPlatform::run(ApplicationDelegate& delegate) {
  Application& app = context().application();
  Stage& stage = context().stage();
  if (!delegate.applicationDidFinishLaunching()) {
    log("Application launch failed");
    return 1;
  }
  m_running = true;
  const uint64_t frequency = sdl().getPerformanceFrequency();
  uint64_t last = sdl().getPerformanceCounter();
  for (uint64_t frame = 0; m_running && (m_options.frames < 0 || frame < uint64_t(m_options.frames)); ++frame) {
    const double interval = stage.animationInterval() > 0 ? stage.animationInterval() : 1.0 / 60.0;
    app.m_frameIndex = frame;
    app.m_skipDrawing = false;
    if (app.m_frameHook) app.m_frameHook(frame);
    SDL_Event event;
    while (sdl().pollEvent(&event)) handleEvent(event, delegate);
    if (!m_running) break;
    // A window nobody can see draws nothing; its game still steps, at the frame rate.
    const bool shown = m_options.headless || m_windowShown;
    const bool draw = !app.m_skipDrawing && shown;
    const uint64_t now = sdl().getPerformanceCounter();
    double dt = double(now - last) / double(frequency);
    last = now;
    if (m_options.headless || app.m_skipDrawing) dt = interval;
    dt = std::clamp(dt, 0.0, 0.25);
    if (stage.isAnimating()) {
      stepFrame(float(dt), draw);
    } else if (!m_options.headless) {
      sdl().waitEventTimeout(nullptr, int(interval * 1000));
    }
    if (!m_options.headless && ((draw && sdl().glGetSwapInterval() == 0) || !shown)) {
      const double spent = double(sdl().getPerformanceCounter() - now) / double(frequency);
      if (spent < interval) sdl().delay(uint32_t((interval - spent) * 1000));
    }
  }
  int code = 0;
  if (!m_options.screenshot.empty() && !saveScreenshot(m_options.screenshot)) code = 1;
  rememberWindowSize();
  delegate.applicationWillTerminate();
  stage.end();
  return code;
}

void SdlPlatform::stepFrame(float dt, bool draw) {
  Stage& stage = context().stage();
  if (draw) {
    const bool onWindow = framesFitWindow();
    m_device->setFramesOnWindow(onWindow);
    stage.step(dt);
    presentFrame();
    m_frameDrawn = true;
    m_lastStepInTarget = !onWindow;
  } else {
    stage.setFrameRenderer(nullptr);
    stage.step(dt);
    stage.setFrameRenderer(m_stageRenderer.get());
    m_lastStepInTarget = false;
  }
  m_stepped = true;
}

bool SdlPlatform::framesFitWindow() const {
  if (m_options.headless || !m_device->windowHoldsFramePixels()) return false;
  int width = 0, height = 0;
  sdl().glGetDrawableSize(m_window, &width, &height);
  return width == m_options.width && height == m_options.height;
}

void SdlPlatform::redrawFrame(bool intoTarget) {
  Scene* scene = context().stage().runningScene();
  if (!scene) return;
  const bool onWindow = !intoTarget && framesFitWindow();
  m_device->setFramesOnWindow(onWindow);
  m_stageRenderer->renderFrame(*scene);
  m_lastStepInTarget = !onWindow;
  m_frameDrawn = true;
}

void SdlPlatform::presentFrame() {
  int width = 0, height = 0;
  // Asks for the size in pixels, which on high-density displays can differ from the window size
  // that input events use.
  sdl().glGetDrawableSize(m_window, &width, &height);
  m_device->present(width, height);
  sdl().glSwapWindow(m_window);
}

bool SdlPlatform::saveScreenshot(const std::string& path) {
  if (!m_stepped) {
    log("Screenshot %s: no frame drawn", path.c_str());
    return false;
  }
  // A skipped frame, or one drawn on the window, is drawn into the frame's target now.
  if (!m_lastStepInTarget) redrawFrame(true);
  const int width = m_options.width, height = m_options.height;
  m_device->bindTarget(0, width, height);
  Image image;
  std::vector<uint8_t> png;
  std::string error;
  if (!m_device->readPixels(width, height, image) || !image.encodePng(false, png, error) ||
      !context().files().writeBytes(path, png.data(), png.size())) {
    log("Screenshot %s could not be written", path.c_str());
    return false;
  }
  return true;
}

// Undoes the letterboxing for input. In a window 600 high whose picture spans y 100 to 500, maxY()
// is 500 and `top` is 100; for a frame 400 high, window y 100 gives frame y 400 and window y 500
// gives 0. Points on the bars give coordinates outside the frame and are not clamped.
Vec2 SdlPlatform::windowToFrame(float x, float y) const {
  int w = 1, h = 1;
  sdl().getWindowSize(m_window, &w, &h);
  const Size frame(float(m_options.width), float(m_options.height));
  const Rect picture = letterboxRect(frame, {float(w), float(h)});
  // A picture without width would mean dividing by zero, so the origin is returned.
  if (picture.size.width <= 0) return {};
  // Window y grows downwards, frame y upwards; the picture's top edge lies maxY() below the bottom.
  const float top = float(h) - picture.maxY();
  return {(x - picture.minX()) / picture.size.width * frame.width,
          (1.0f - (y - top) / picture.size.height) * frame.height};
}

void SdlPlatform::handleEvent(const SDL_Event& event, ApplicationDelegate& delegate) {
  switch (event.type) {
    // Only clears the flag: run() drains the remaining events, then leaves its loop and shuts down
    // in order.
    case SDL_QUIT: m_running = false; break;
    case SDL_APP_WILLENTERBACKGROUND: enterBackground(delegate); break;
    case SDL_APP_DIDENTERFOREGROUND: enterForeground(delegate); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window, delegate); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: handleFinger(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event); break;
    case SDL_TEXTINPUT: context().textInput().insertText(event.text.text); break;
    default: break;
  }
}

void SdlPlatform::handleWindowEvent(const SDL_WindowEvent& event, ApplicationDelegate& delegate) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      m_windowShown = false;
      enterBackground(delegate);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      m_windowShown = true;
      enterForeground(delegate);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      m_windowShown = false;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      m_windowShown = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      m_hadFocus = true;
      enterForeground(delegate);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (m_hadFocus) enterBackground(delegate);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      // A paused game draws no frames: show the last one again at the new size.
      if (m_frameDrawn && !context().stage().isAnimating()) {
        if (!m_lastStepInTarget) redrawFrame(false);
        presentFrame();
      }
      break;
    default: break;
  }
}

// Minimising can bring both a minimised and a focus-lost event. The flag lets the delegate hear of
// it once, and enterForeground() mirrors this on the way back.
void SdlPlatform::enterBackground(ApplicationDelegate& delegate) {
  if (m_inBackground) return;
  m_inBackground = true;
  delegate.applicationDidEnterBackground();
}

void SdlPlatform::enterForeground(ApplicationDelegate& delegate) {
  if (!m_inBackground) return;
  m_inBackground = false;
  delegate.applicationWillEnterForeground();
}

void SdlPlatform::handleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // Movement counts only as a drag, between a left press and its release.
    if (!m_mouseDown || event.motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 p = windowToFrame(float(event.motion.x), float(event.motion.y));
    // The mouse is touch 0; real fingers are numbered from 1, so the two never collide.
    context().eventDispatcher().queueTouch(TouchPhase::Moved, {0, p});
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
  const Vec2 p = windowToFrame(float(event.button.x), float(event.button.y));
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // Drops a press while already down and a release without a press, so Began and Ended alternate.
  if (down == m_mouseDown) return;
  m_mouseDown = down;
  context().eventDispatcher().queueTouch(down ? TouchPhase::Began : TouchPhase::Ended, {0, p});
}

void SdlPlatform::handleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  const bool injected = f.touchId == kInjectedTouchDevice;
  Vec2 p;
  int id = 0;
  if (injected) {
    // Injected touches are already in frame coordinates and keep the id their sender chose, so
    // they bypass both the conversion and m_fingers.
    p = {f.x, f.y};
    id = int(f.fingerId);
  } else {
    int w = 1, h = 1;
    sdl().getWindowSize(m_window, &w, &h);
    // SDL reports finger positions as fractions of the window, so they are scaled to window units
    // first.
    p = windowToFrame(f.x * float(w), f.y * float(h));
    auto it = m_fingers.find(f.fingerId);
    if (it == m_fingers.end()) {
      // A movement or release of a finger whose press was not seen is ignored.
      if (event.type != SDL_FINGERDOWN) return;
      int next = 1;
      // One above the highest id in use: with fingers 1 and 2 down and 1 lifted, the next finger
      // becomes 3. Once all are lifted, numbering restarts at 1.
      for (const auto& [finger, touchId] : m_fingers) next = std::max(next, touchId + 1);
      it = m_fingers.emplace(f.fingerId, next).first;
    }
    // Copied before the erase below, which invalidates the iterator.
    id = it->second;
    if (event.type == SDL_FINGERUP) m_fingers.erase(it);
  }
  const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
  context().eventDispatcher().queueTouch(phase, {id, p});
}

void SdlPlatform::handleKey(const SDL_Event& event) {
  const SDL_Keycode sym = event.key.keysym.sym;
  const bool pressed = event.type == SDL_KEYDOWN;
  // F11 is kept from the engine entirely, its release and repeats included; repeats would
  // otherwise flip the mode while the key is held.
  if (sym == SDLK_F11) {
    if (pressed && !event.key.repeat && !m_options.headless) toggleFullscreen();
    return;
  }
  TextInput& input = context().textInput();
  // Editing comes before the repeat check, so holding Backspace keeps deleting. Printable
  // characters arrive separately, as SDL_TEXTINPUT events.
  if (pressed && input.client()) {
    if (sym == SDLK_BACKSPACE) input.deleteBackward();
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) input.insertText("\n");
  }
  if (event.key.repeat) return;
  // Reached even when a text client took the key, so the dispatcher sees each press and release
  // once, without repeats.
  context().eventDispatcher().queueKey(engineKey(sym), pressed);
}

void SdlPlatform::pushTouch(TouchPhase phase, int id, Vec2 location) {
  SDL_Event event{};
  // Any phase other than Began or Moved is sent as a lifted finger and arrives as Ended.
  event.type = phase == TouchPhase::Began ? SDL_FINGERDOWN
               : phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                            : SDL_FINGERUP;
  event.tfinger.touchId = kInjectedTouchDevice;
  event.tfinger.fingerId = id;
  event.tfinger.x = location.x;
  event.tfinger.y = location.y;
  event.tfinger.pressure = 1;
  event.tfinger.timestamp = sdl().getTicks();
  sdl().pushEvent(&event);
}

// Only the key event is sent. To enter characters, use pushText(), as handleKey() inserts nothing
// but line breaks.
void SdlPlatform::pushKey(KeyCode engineKey, bool pressed) {
  const SDL_Keycode key = sdlKey(engineKey);
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = sdl().getScancodeFromKey(key);
  event.key.windowID = sdl().getWindowID(m_window);
  sdl().pushEvent(&event);
}

void SdlPlatform::pushText(const std::string& utf8) {
  // SDL text events hold at most 31 bytes: split on character boundaries.
  size_t start = 0;
  while (start < utf8.size()) {
    // One byte stays free for the terminating zero, which the zeroed event supplies. 40 ASCII
    // characters go out as 31 and 9. If a three-byte character starts at byte 30, the cut moves
    // back from 31 to 30 and that character opens the next event.
    size_t end = std::min(utf8.size(), start + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (end < utf8.size() && end > start && (uint8_t(utf8[end]) & 0xC0) == 0x80) --end;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = sdl().getWindowID(m_window);
    std::memcpy(event.text.text, utf8.data() + start, end - start);
    sdl().pushEvent(&event);
    start = end;
  }
}

// Takes the same path as a real window event, so the change takes effect when run() next drains
// the queue, not during this call.
void SdlPlatform::pushWindowEvent(uint8_t windowEvent) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = windowEvent;
  event.window.windowID = sdl().getWindowID(m_window);
  sdl().pushEvent(&event);
}

}  // namespace eng
