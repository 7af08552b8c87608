#include "engine/platform/sdl/SdlLibrary.h"

namespace eng {

const SdlLibrary& SdlLibrary::get() {
  // A function-local static: the library is opened on the first call, and each later call returns
  // the same object.
  static const SdlLibrary library(kFileName);
  return library;
}

SdlLibrary::SdlLibrary(const char* fileName) : SharedLibrary(fileName) {
  // The lookup runs only on an open library. One missing function makes the whole library
  // unusable, so callers need not test pointers singly.
  setUsable(isOpen() && findFunctions(), "is unusable");
}

bool SdlLibrary::findFunctions() {
  return find("SDL_SetHint", setHint) && find("SDL_InitSubSystem", initSubSystem) && find("SDL_GetError", getError) &&
         find("SDL_GetPlatform", getPlatform) && find("SDL_GetCurrentVideoDriver", getCurrentVideoDriver) &&
         find("SDL_GetDisplayUsableBounds", getDisplayUsableBounds) && find("SDL_CreateWindow", createWindow) &&
         find("SDL_DestroyWindow", destroyWindow) && find("SDL_GetWindowFlags", getWindowFlags) &&
         find("SDL_GetWindowSize", getWindowSize) && find("SDL_GetWindowID", getWindowID) &&
         find("SDL_SetWindowFullscreen", setWindowFullscreen) && find("SDL_GL_LoadLibrary", glLoadLibrary) &&
         find("SDL_GL_ResetAttributes", glResetAttributes) && find("SDL_GL_SetAttribute", glSetAttribute) &&
         find("SDL_GL_CreateContext", glCreateContext) && find("SDL_GL_DeleteContext", glDeleteContext) &&
         find("SDL_GL_MakeCurrent", glMakeCurrent) && find("SDL_GL_SetSwapInterval", glSetSwapInterval) &&
         find("SDL_GL_GetSwapInterval", glGetSwapInterval) && find("SDL_GL_GetDrawableSize", glGetDrawableSize) &&
         find("SDL_GL_SwapWindow", glSwapWindow) && find("SDL_PollEvent", pollEvent) &&
         find("SDL_WaitEventTimeout", waitEventTimeout) && find("SDL_PushEvent", pushEvent) &&
         find("SDL_GetPerformanceCounter", getPerformanceCounter) &&
         find("SDL_GetPerformanceFrequency", getPerformanceFrequency) && find("SDL_GetTicks", getTicks) &&
         find("SDL_Delay", delay) && find("SDL_GetScancodeFromKey", getScancodeFromKey) &&
         find("SDL_StartTextInput", startTextInput) && find("SDL_StopTextInput", stopTextInput) &&
         find("SDL_SetClipboardText", setClipboardText) &&
         find("SDL_CreateRGBSurfaceWithFormatFrom", createSurfaceFrom) && find("SDL_FreeSurface", freeSurface) &&
         find("SDL_SetWindowIcon", setWindowIcon);
}

}  // namespace eng
