// Every public call of the audio engine, in the order a game uses them; effects get distinct ids.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

inline void exerciseEveryCall(eng::AudioEngine& audio) {
  audio.setMusicVolume(0.3f);
  audio.setEffectsVolume(0.6f);
  audio.playMusic("sbgm_silent.mp3", true);
  audio.preloadEffect("sfx_ui.wav");
  const unsigned a = audio.playEffect("sfx_ui.wav", false, 1.0f, 0.0f, 1.0f);
  const unsigned b = audio.playEffect("sfx_ticktock3.mp3", true, 1.0f, -0.5f, 0.5f);
  EXPECT_NE(0u, a);
  EXPECT_NE(a, b);
  audio.stopEffect(b);
  audio.stopEffect(12345);
  audio.unloadEffect("sfx_ui.wav");
  audio.pauseMusic();
  audio.resumeMusic();
  audio.stopMusic(true);
  audio.end();
}
