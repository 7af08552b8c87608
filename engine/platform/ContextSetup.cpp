/*
 * Builds, rewires and tears down the single engine context. One ContextParts object holds the
 * parts by value and publishes raw pointers to them in its Context, which the rest of the engine
 * reaches through context(). Start-up and useRenderDevice() share installRenderer(), so the caches
 * and the renderer always change together with the device.
 */
#include "engine/platform/ContextSetup.h"

#include "engine/actions/ActionManager.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Display.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextInput.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameCache.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

#include <memory>

namespace eng {

// Owns the parts of the one context; members are declared in setup order, so they are destroyed
// in reverse.
struct ContextParts {
  ContextParts();
  ~ContextParts();
  void installRenderer(RenderDevice& device);
  static void shutdown();

  Context context;
  AutoreleasePool autoreleasePool;
  Files files;
  SettingsStore settings;
  Display display;
  Scheduler scheduler;
  TextInput textInput;
  // Declared before the renderer and the caches so that it outlives them when the members are
  // destroyed.
  NullRenderDevice nullDevice;
  std::unique_ptr<Renderer> renderer;
  TextureCache textures;
  FrameCache frames;
  FontLibrary fonts;
  BitmapFontCache bitmapFonts;
  GlyphAtlas glyphAtlas;  // pictures of the fonts' faces, on pages of the render device
  AudioEngine audio;
  EventDispatcher eventDispatcher;
  ActionManager actionManager;
  ArmatureDataManager armatures;
  Stage stage;
  Application application;

  static std::unique_ptr<ContextParts> s_parts;
};

std::unique_ptr<ContextParts> ContextParts::s_parts;

ContextParts::ContextParts() {
  Context& c = context;
  c.m_autoreleasePool = &autoreleasePool;
  c.m_files = &files;
  c.m_settings = &settings;
  c.m_display = &display;
  c.m_scheduler = &scheduler;
  c.m_textInput = &textInput;
  c.m_textures = &textures;
  c.m_frames = &frames;
  c.m_fonts = &fonts;
  c.m_bitmapFonts = &bitmapFonts;
  c.m_glyphAtlas = &glyphAtlas;
  c.m_audio = &audio;
  c.m_eventDispatcher = &eventDispatcher;
  c.m_actionManager = &actionManager;
  c.m_armatures = &armatures;
  c.m_stage = &stage;
  c.m_application = &application;
  installRenderer(nullDevice);
  // Published last, so neither the parts' constructors nor the first renderer can reach this
  // context through Context::s_current.
  Context::s_current = &c;
}

ContextParts::~ContextParts() {
  // Everything the running scene and the pool still hold goes while the parts it reaches exist.
  stage.end();
  textures.removeAllTextures();
  // The pool is declared ahead of nearly all other parts, so its own destructor would release
  // these objects only after those parts were gone.
  autoreleasePool.drain();
}

// reset() nulls s_parts before the destructor runs. Code called during teardown can therefore
// still use context(), but not useRenderDevice(), which dereferences s_parts.
void ContextParts::shutdown() {
  // The parts still reach each other through context() while they are destroyed.
  s_parts.reset();
  Context::s_current = nullptr;
}

// The caches are emptied while the old renderer and device are still in place, so the old device
// must stay alive until this returns.
void ContextParts::installRenderer(RenderDevice& device) {
  frames.removeAllFrames();
  textures.removeAllTextures();
  bitmapFonts.removeAll();
  glyphAtlas.clear();
  renderer = std::make_unique<Renderer>(device);
  context.m_renderDevice = &device;
  // The context holds a plain pointer, so it has to be refreshed each time the renderer is
  // replaced.
  context.m_renderer = renderer.get();
}

void setupContext() {
  if (ContextParts::s_parts) {
    log("setupContext: a context is already set up");
    return;
  }
  ContextParts::s_parts = std::make_unique<ContextParts>();
}

void shutdownContext() { ContextParts::shutdown(); }

void useRenderDevice(RenderDevice* device) {
  // Call only between setupContext() and shutdownContext(); outside that span s_parts is null.
  ContextParts& parts = *ContextParts::s_parts;
  parts.installRenderer(device ? *device : parts.nullDevice);
}

}  // namespace eng
