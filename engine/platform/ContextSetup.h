// Setting up and shutting down the engine context (base/Context.h). setupContext() makes every
// engine-wide part in stack order: autorelease pool, files, settings store, display, scheduler,
// text input, a null render device and its renderer, texture, frame, font and bitmap-font caches,
// the glyph atlas, audio, event dispatcher, action manager, stage, application. shutdownContext() ends the stage
// (the running scene exits, the pool drains) and destroys the parts in reverse order. A program, a
// test or a benchmark holds one ScopedContext for as long as it uses the engine. Main thread only.
#pragma once

#include "engine/base/Context.h"

namespace eng {

class RenderDevice;

// Logs and does nothing when a context is already set up.
void setupContext();
// Does nothing when there is no context.
void shutdownContext();

// Makes `device` the one textures are created on, with a fresh renderer on it; null goes back to
// the context's null device. Cached textures, frames, bitmap fonts and the glyph atlas's pages
// belong to the old device and are dropped (labels take their glyphs again on their next draw). The caller keeps owning `device` and switches back before destroying it.
void useRenderDevice(RenderDevice* device);

// setupContext() for the lifetime of the object.
class ScopedContext {
 public:
  ScopedContext() { setupContext(); }
  ~ScopedContext() { shutdownContext(); }
  ScopedContext(const ScopedContext&) = delete;
  ScopedContext& operator=(const ScopedContext&) = delete;
};

}  // namespace eng
