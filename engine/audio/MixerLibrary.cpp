#include "engine/audio/MixerLibrary.h"

namespace eng {

const MixerLibrary& MixerLibrary::get() {
  static const MixerLibrary library(kFileName);
  return library;
}

MixerLibrary::MixerLibrary(const char* fileName) : SharedLibrary(fileName) {
  setUsable(isOpen() && findFunctions(), "is unusable");
}

bool MixerLibrary::findFunctions() {
  return find("Mix_Init", init) && find("Mix_Quit", quit) &&
         find("Mix_OpenAudio", openAudio) && find("Mix_CloseAudio", closeAudio) &&
         find("Mix_AllocateChannels", allocateChannels) && find("Mix_LoadMUS", loadMusic) &&
         find("Mix_FreeMusic", freeMusic) && find("Mix_PlayMusic", playMusic) &&
         find("Mix_HaltMusic", haltMusic) && find("Mix_PauseMusic", pauseMusic) &&
         find("Mix_ResumeMusic", resumeMusic) && find("Mix_PlayingMusic", playingMusic) &&
         find("Mix_PausedMusic", pausedMusic) && find("Mix_VolumeMusic", volumeMusic) &&
         find("Mix_LoadWAV", loadWav) && find("Mix_FreeChunk", freeChunk) &&
         find("Mix_PlayChannel", playChannel) && find("Mix_HaltChannel", haltChannel) &&
         find("Mix_Volume", volume) && find("Mix_SetPanning", setPanning) &&
         find("Mix_GetChunk", getChunk) && find("SDL_SetHintWithPriority", sdlSetHintWithPriority) &&
         find("SDL_InitSubSystem", sdlInitSubSystem) && find("SDL_QuitSubSystem", sdlQuitSubSystem) &&
         find("SDL_GetError", sdlGetError) && findOptional();
}

// SDL 2.0.16 and later free a thread's own data (its error text) on request; older ones keep it.
bool MixerLibrary::findOptional() {
  find("SDL_TLSCleanup", sdlTlsCleanup);
  return true;
}

}  // namespace eng
