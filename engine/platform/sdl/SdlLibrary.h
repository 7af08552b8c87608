// SdlLibrary: SDL itself, opened at run time instead of linked. Linked, SDL and the fifty libraries
// it needs (X11, Wayland, PulseAudio, D-Bus, libdecor...) would load before `main` and sit in the
// process's global symbol scope, which every later library's symbol lookups walk first; the GL
// driver (Mesa with LLVM, tens of thousands of lookups) then loads several milliseconds slower.
// Opened privately, only what SDL needs is loaded, when the platform opens the video system. The
// functions the platform calls, looked up once. Main thread only.
#pragma once

#include "engine/base/SharedLibrary.h"

#include <SDL.h>

namespace eng {

class SdlLibrary : public SharedLibrary {
 public:
  // The process's copy of the library named by kFileName, opened on the first call.
  static const SdlLibrary& get();
  // Opens `fileName`; not usable (error() says why) when it cannot.
  explicit SdlLibrary(const char* fileName);

  static constexpr const char* kFileName = "libSDL2-2.0.so.0";

  decltype(&SDL_SetHint) setHint = nullptr;
  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_GetError) getError = nullptr;
  decltype(&SDL_GetPlatform) getPlatform = nullptr;
  decltype(&SDL_GetCurrentVideoDriver) getCurrentVideoDriver = nullptr;
  decltype(&SDL_GetDisplayUsableBounds) getDisplayUsableBounds = nullptr;
  decltype(&SDL_CreateWindow) createWindow = nullptr;
  decltype(&SDL_DestroyWindow) destroyWindow = nullptr;
  decltype(&SDL_GetWindowFlags) getWindowFlags = nullptr;
  decltype(&SDL_GetWindowSize) getWindowSize = nullptr;
  decltype(&SDL_GetWindowID) getWindowID = nullptr;
  decltype(&SDL_SetWindowFullscreen) setWindowFullscreen = nullptr;
  decltype(&SDL_GL_LoadLibrary) glLoadLibrary = nullptr;
  decltype(&SDL_GL_ResetAttributes) glResetAttributes = nullptr;
  decltype(&SDL_GL_SetAttribute) glSetAttribute = nullptr;
  decltype(&SDL_GL_CreateContext) glCreateContext = nullptr;
  decltype(&SDL_GL_DeleteContext) glDeleteContext = nullptr;
  decltype(&SDL_GL_MakeCurrent) glMakeCurrent = nullptr;
  decltype(&SDL_GL_SetSwapInterval) glSetSwapInterval = nullptr;
  decltype(&SDL_GL_GetSwapInterval) glGetSwapInterval = nullptr;
  decltype(&SDL_GL_GetDrawableSize) glGetDrawableSize = nullptr;
  decltype(&SDL_GL_SwapWindow) glSwapWindow = nullptr;
  decltype(&SDL_PollEvent) pollEvent = nullptr;
  decltype(&SDL_WaitEventTimeout) waitEventTimeout = nullptr;
  decltype(&SDL_PushEvent) pushEvent = nullptr;
  decltype(&SDL_GetPerformanceCounter) getPerformanceCounter = nullptr;
  decltype(&SDL_GetPerformanceFrequency) getPerformanceFrequency = nullptr;
  decltype(&SDL_GetTicks) getTicks = nullptr;
  decltype(&SDL_Delay) delay = nullptr;
  decltype(&SDL_GetScancodeFromKey) getScancodeFromKey = nullptr;
  decltype(&SDL_StartTextInput) startTextInput = nullptr;
  decltype(&SDL_StopTextInput) stopTextInput = nullptr;
  decltype(&SDL_SetClipboardText) setClipboardText = nullptr;
  decltype(&SDL_CreateRGBSurfaceWithFormatFrom) createSurfaceFrom = nullptr;
  decltype(&SDL_FreeSurface) freeSurface = nullptr;
  decltype(&SDL_SetWindowIcon) setWindowIcon = nullptr;

 private:
  bool findFunctions();
};

// SdlLibrary::get(), for the platform's many calls.
inline const SdlLibrary& sdl() { return SdlLibrary::get(); }

}  // namespace eng
