// MixerLibrary: SDL2_mixer, opened when the audio device first opens instead of when the program
// starts: the mixer and its decoders' libraries (FluidSynth with JACK, PulseAudio and libsndfile,
// FLAC, Vorbis, Opus, MP3...) would add several milliseconds to every start-up, and the first
// sound plays well after the first frame. The functions the audio engine calls, looked up once.
// Main thread only.
#pragma once

#include "engine/base/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace eng {

class MixerLibrary : public SharedLibrary {
 public:
  // The process's copy of the library named by kFileName, opened on the first call.
  static const MixerLibrary& get();
  // Opens `fileName`; not usable (error() says why) when it cannot.
  explicit MixerLibrary(const char* fileName);

  static constexpr const char* kFileName = "libSDL2_mixer-2.0.so.0";

  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadMUS) loadMusic = nullptr;
  decltype(&Mix_FreeMusic) freeMusic = nullptr;
  decltype(&Mix_PlayMusic) playMusic = nullptr;
  decltype(&Mix_HaltMusic) haltMusic = nullptr;
  decltype(&Mix_PauseMusic) pauseMusic = nullptr;
  decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
  decltype(&Mix_PlayingMusic) playingMusic = nullptr;
  decltype(&Mix_PausedMusic) pausedMusic = nullptr;
  decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
  decltype(&Mix_LoadWAV) loadWav = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_SetPanning) setPanning = nullptr;
  decltype(&Mix_GetChunk) getChunk = nullptr;
  // SDL's own, which the mixer needs and brings along: the audio subsystem and its errors.
  decltype(&SDL_SetHintWithPriority) sdlSetHintWithPriority = nullptr;
  decltype(&SDL_InitSubSystem) sdlInitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) sdlQuitSubSystem = nullptr;
  decltype(&SDL_GetError) sdlGetError = nullptr;
  decltype(&SDL_TLSCleanup) sdlTlsCleanup = nullptr;  // null before SDL 2.0.16

 private:
  bool findFunctions();
  bool findOptional();
};

}  // namespace eng
