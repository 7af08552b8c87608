// The audio engine where SDL2_mixer cannot be opened (CTest puts a file that is no library first on
// the search path): it stays silent, says why once, and every call still succeeds.
#include "AudioExercise.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AudioEngineWithoutMixer, StaysSilentAndSaysWhyOnce) {
  eng::context().files().setResourceRoot(WP_ASSET_DIR);
  std::vector<std::string> log;
  eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
  eng::AudioEngine& audio = eng::context().audio();
  audio.playMusic("sbgm_main.mp3", true);
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_FALSE(audio.isMusicPlaying());
  exerciseEveryCall(audio);
  eng::setLogSink(nullptr);
  ASSERT_EQ(1u, log.size());
  EXPECT_EQ(0u, log[0].find("Audio device unavailable, playing silently: ")) << log[0];
  EXPECT_NE(std::string::npos, log[0].find("libSDL2_mixer-2.0.so.0")) << log[0];
}

}  // namespace
