// Context: everything engine-wide, reached through context(). setupContext() (platform/ContextSetup.h)
// makes the parts in stack order and shutdownContext() takes them down in reverse order; between the
// two there is exactly one context, and outside them there is none. The context only names its
// parts, so every module can reach them without including the modules above it; each part's own
// header says what it does. Main thread only.
#pragma once

namespace eng {

class ActionManager;
class Application;
class ArmatureDataManager;
class AudioEngine;
class AutoreleasePool;
class BitmapFontCache;
class Display;
class EventDispatcher;
class Files;
class FontLibrary;
class FrameCache;
class GlyphAtlas;
class RenderDevice;
class Renderer;
class Scheduler;
class SettingsStore;
class Stage;
class TextInput;
class TextureCache;

class Context {
 public:
  AutoreleasePool& autoreleasePool() const { return *m_autoreleasePool; }
  Files& files() const { return *m_files; }
  SettingsStore& settings() const { return *m_settings; }
  Display& display() const { return *m_display; }
  Scheduler& scheduler() const { return *m_scheduler; }
  TextInput& textInput() const { return *m_textInput; }
  // The device textures are created on: a null device until the platform installs its own.
  RenderDevice& renderDevice() const { return *m_renderDevice; }
  // The renderer frames and render targets draw with, on renderDevice().
  Renderer& renderer() const { return *m_renderer; }
  TextureCache& textures() const { return *m_textures; }
  FrameCache& frames() const { return *m_frames; }
  FontLibrary& fonts() const { return *m_fonts; }
  BitmapFontCache& bitmapFonts() const { return *m_bitmapFonts; }
  // The TrueType glyph pictures every label draws from; emptied when the render device changes.
  GlyphAtlas& glyphAtlas() const { return *m_glyphAtlas; }
  AudioEngine& audio() const { return *m_audio; }
  EventDispatcher& eventDispatcher() const { return *m_eventDispatcher; }
  ActionManager& actionManager() const { return *m_actionManager; }
  ArmatureDataManager& armatures() const { return *m_armatures; }
  Stage& stage() const { return *m_stage; }
  Application& application() const { return *m_application; }

 private:
  friend struct ContextParts;
  friend Context& context();
  friend bool hasContext();
  static Context* s_current;

  AutoreleasePool* m_autoreleasePool = nullptr;
  Files* m_files = nullptr;
  SettingsStore* m_settings = nullptr;
  Display* m_display = nullptr;
  Scheduler* m_scheduler = nullptr;
  TextInput* m_textInput = nullptr;
  RenderDevice* m_renderDevice = nullptr;
  Renderer* m_renderer = nullptr;
  TextureCache* m_textures = nullptr;
  FrameCache* m_frames = nullptr;
  FontLibrary* m_fonts = nullptr;
  BitmapFontCache* m_bitmapFonts = nullptr;
  GlyphAtlas* m_glyphAtlas = nullptr;
  AudioEngine* m_audio = nullptr;
  EventDispatcher* m_eventDispatcher = nullptr;
  ActionManager* m_actionManager = nullptr;
  ArmatureDataManager* m_armatures = nullptr;
  Stage* m_stage = nullptr;
  Application* m_application = nullptr;
};

// The context between setupContext() and shutdownContext(); calling it outside them is a fault.
Context& context();
// Whether a context is set up (objects released after shutdown check this before reaching it).
bool hasContext();

}  // namespace eng
