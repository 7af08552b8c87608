// The audio engine on SDL's dummy driver, and silent (every call still succeeding) without a device.
#include "engine/audio/AudioEngine.h"
#include "AudioExercise.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>

using eng::AudioEngine;

namespace {

// Runs the shared audio engine against SDL's dummy driver, against a driver name that does not
// exist, and with files it cannot play. Each test picks the driver through the environment before
// its first audio call, because the device is opened on use. Log lines are collected so a test can
// check how often the engine complained.
class AudioEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::context().files().setResourceRoot(WP_ASSET_DIR);
    eng::context().files().setSearchPaths({});
    eng::context().files().purgeCachedEntries();
    eng::setLogSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    // Closing the engine lets the next test open it again under its own driver setting.
    eng::context().audio().end();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    eng::setLogSink(nullptr);
  }
  std::vector<std::string> log;
};

TEST_F(AudioEngineTest, PlaysOnTheDummyDevice) {
  ASSERT_FALSE(eng::context().files().fullPathFor("sounds/sfx_ui.wav").empty()) << "sounds/sfx_ui.wav is missing";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine& audio = eng::context().audio();
  audio.playMusic("sbgm_main.mp3", true);
  EXPECT_TRUE(audio.hasDevice());
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  exerciseEveryCall(audio);
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(AudioEngineTest, StaysSilentWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  AudioEngine& audio = eng::context().audio();
  exerciseEveryCall(audio);
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_FALSE(audio.isMusicPlaying());
  // The volume set by the shared exercise is kept although no device ever opened.
  EXPECT_FLOAT_EQ(0.6f, audio.effectsVolume());
}

TEST_F(AudioEngineTest, MissingAndBrokenFilesLogOneLineAndPlayNothing) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine& audio = eng::context().audio();
  EXPECT_NE(0u, audio.playEffect("no_such_sound.mp3"));
  ASSERT_EQ(1u, log.size());
  EXPECT_NE(std::string::npos, log[0].find("no_such_sound.mp3"));
  log.clear();
  audio.playMusic("fonts/font_kroika_white_32.fnt");
  EXPECT_EQ(1u, log.size());
  EXPECT_FALSE(audio.isMusicPlaying());
  // A preloaded effect decodes on a worker thread: what went wrong is told when it is first played.
  log.clear();
  audio.preloadEffect("fonts/font_kroika_white_32.fnt");
  audio.preloadEffect("sfx_ding3.mp3");
  EXPECT_TRUE(log.empty());
  EXPECT_NE(0u, audio.playEffect("fonts/font_kroika_white_32.fnt"));
  ASSERT_EQ(1u, log.size());
  EXPECT_NE(std::string::npos, log[0].find("Sound fonts/font_kroika_white_32.fnt unusable: ")) << log[0];
  audio.unloadEffect("sfx_ding3.mp3");   // never played: its decode is waited for and freed
  audio.preloadEffect("sfx_ding4.mp3");  // still decoding when the engine ends
  audio.end();
  EXPECT_EQ(1u, log.size());
}

}  // namespace
