#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

namespace {

constexpr int kChannels = 32;

const MixerLibrary& mixer() { return MixerLibrary::get(); }

// Maps 0 to 1 onto the mixer's integer scale, which ends at 128: 0.5 gives 64. Values outside the
// range are clamped first.
int mixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sound libraries below SDL (ALSA above all) print their own complaints to standard error while
// they look for a device; this keeps them quiet for as long as it lives.
class QuietStandardError {
 public:
  QuietStandardError() : m_saved(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Standard error is redirected only if it was saved, since it could not be restored otherwise.
    // The redirection covers the whole process, so output from other threads is hidden meanwhile.
    if (m_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (m_saved < 0) return;
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
  }
  // A copy would restore and close the same saved descriptor twice.
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int m_saved;
};

// Opens the audio subsystem and the mixer on the given SDL driver (null: SDL's own choice);
// on failure returns false with the reason and leaves both closed.
bool openMixer(const char* driver, std::string& reason) {
  if (!mixer().usable()) {
    reason = mixer().error();
    return false;
  }
  // Override priority makes this choice win over the user's SDL_AUDIODRIVER environment variable.
  if (driver) mixer().sdlSetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (mixer().sdlInitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = mixer().sdlGetError();
    return false;
  }
  mixer().init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (mixer().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The reason is copied before the shutdown calls, which may replace SDL's error text.
    reason = mixer().sdlGetError();
    mixer().quit();
    mixer().sdlQuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

AudioEngine::Decoded AudioEngine::takeDecoded(const std::string& path) {
  if (auto it = m_decoding.find(path); it != m_decoding.end()) {
    Decoded decoded = it->second.get();
    m_decoding.erase(it);
    return decoded;
  }
  return decode(path);
}

AudioEngine::Decoded AudioEngine::decode(const std::string& path) {
  // SDL's error text belongs to the thread that set it: it is taken here.
  Decoded decoded{mixer().loadWav(path.c_str()), {}};
  if (!decoded.chunk) decoded.error = mixer().sdlGetError();
  return decoded;
}

bool AudioEngine::ensureDevice() {
  if (m_tried) return m_open;
  // Set before the attempt, so a failed opening is not repeated for each sound; only end allows
  // another try.
  m_tried = true;
  // Without a sound device the game plays on in silence: SDL's silent driver keeps every
  // effect's timing, and one line says so.
  std::string reason;
  bool opened = false;
  {
    // The inner scope restores standard error before the outcome is logged.
    QuietStandardError quiet;
    opened = openMixer(nullptr, reason);
  }
  if (!opened) {
    log("Audio device unavailable, playing silently: %s", reason.c_str());
    std::string silentReason;
    if (!openMixer("dummy", silentReason)) return false;
  }
  mixer().allocateChannels(kChannels);
  // Both lists match the mixer's channel count, so a channel number indexes them directly. Id 0
  // means no effect.
  m_channelIds.assign(kChannels, 0);
  m_channelGains.assign(kChannels, 1.0f);
  mixer().volumeMusic(mixVolume(m_musicVolume));
  m_open = true;
  return true;
}

std::string AudioEngine::resolve(const std::string& file) const {
  Files& files = context().files();
  std::string path = files.fullPathFor(file);
  if (path.empty()) path = files.fullPathFor("sounds/" + file);
  return path;
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
  const std::string path = resolve(file);
  if (path.empty()) {
    log("Sound file not found: %s", file.c_str());
    return;
  }
  if (!ensureDevice()) return;
  // The same piece is not loaded again, only started from its beginning. For a new one the old
  // music is freed first, so a failed load leaves no music.
  if (path != m_musicPath || !m_music) {
    stopMusic(true);
    m_music = mixer().loadMusic(path.c_str());
    if (!m_music) {
      log("Music %s unusable: %s", file.c_str(), mixer().sdlGetError());
      return;
    }
    m_musicPath = path;
  }
  // Here -1 repeats without end and 1 plays once.
  mixer().playMusic(m_music, loop ? -1 : 1);
}

void AudioEngine::stopMusic(bool release) {
  if (!m_open) return;
  mixer().haltMusic();
  if (release && m_music) {
    mixer().freeMusic(m_music);
    m_music = nullptr;
    m_musicPath.clear();
  }
}

void AudioEngine::pauseMusic() {
  if (m_open) mixer().pauseMusic();
}

void AudioEngine::resumeMusic() {
  if (m_open) mixer().resumeMusic();
}

// The mixer still counts paused music as playing, hence the second test.
bool AudioEngine::isMusicPlaying() const { return m_open && mixer().playingMusic() && !mixer().pausedMusic(); }

void AudioEngine::setMusicVolume(float volume) {
  m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (m_open) mixer().volumeMusic(mixVolume(m_musicVolume));
}

Mix_Chunk* AudioEngine::chunkFor(const std::string& file) {
  // Effects replay often (every cell a trace enters): a loaded one is found by its name at once.
  if (auto it = m_chunksByName.find(file); it != m_chunksByName.end() && m_open) return it->second;
  const std::string path = resolve(file);
  if (path.empty()) {
    log("Sound file not found: %s", file.c_str());
    return nullptr;
  }
  if (!ensureDevice()) return nullptr;
  if (auto it = m_chunks.find(path); it != m_chunks.end()) return m_chunksByName[file] = it->second;
  const Decoded decoded = takeDecoded(path);
  if (!decoded.chunk) {
    log("Sound %s unusable: %s", file.c_str(), decoded.error.c_str());
    return nullptr;
  }
  m_chunks[path] = decoded.chunk;
  m_chunksByName[file] = decoded.chunk;
  return decoded.chunk;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
  const unsigned id = m_nextId++;
  // When the counter wraps round, 0 is skipped because it marks a channel without an effect.
  if (m_nextId == 0) m_nextId = 1;
  ++m_effectsStarted;
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return id;
  // Channel -1 asks for the first free one. The last argument counts extra repeats, so 0 plays
  // once, unlike for music.
  const int channel = mixer().playChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= int(m_channelIds.size())) return id;
  // Replaces the id of the effect that used this channel before, so stopping that older id cannot
  // halt the new sound.
  m_channelIds[size_t(channel)] = id;
  m_channelGains[size_t(channel)] = std::clamp(gain, 0.0f, 1.0f);
  mixer().volume(channel, mixVolume(m_effectsVolume * m_channelGains[size_t(channel)]));
  // Panning only lowers the far side: 0 gives 255 on both, 0.5 gives left 128 and right 255, and
  // -1 silences the right.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  mixer().setPanning(channel, uint8_t(std::lround(255 * std::min(1.0f, 1 - p))),
                 uint8_t(std::lround(255 * std::min(1.0f, 1 + p))));
  return id;
}

void AudioEngine::stopEffect(unsigned id) {
  if (!m_open || id == 0) return;
  for (size_t channel = 0; channel < m_channelIds.size(); ++channel)
    if (m_channelIds[channel] == id) {
      mixer().haltChannel(int(channel));
      m_channelIds[channel] = 0;
    }
}

void AudioEngine::stopAllEffects() {
  if (!m_open) return;
  mixer().haltChannel(-1);
  std::fill(m_channelIds.begin(), m_channelIds.end(), 0);
}

void AudioEngine::preloadEffect(const std::string& file) {
  if (m_open && m_chunksByName.count(file)) return;
  const std::string path = resolve(file);
  if (path.empty()) {
    log("Sound file not found: %s", file.c_str());
    return;
  }
  if (!ensureDevice() || m_chunks.count(path) || m_decoding.count(path)) return;
  // Decoding an effect takes milliseconds and thousands of allocations: off the main thread.
  m_decoding.emplace(path, std::async(std::launch::async, [path] {
                       Decoded decoded = decode(path);
                       if (mixer().sdlTlsCleanup)
                         mixer().sdlTlsCleanup();  // SDL's data for this thread would outlive it
                       return decoded;
                     }));
}

void AudioEngine::unloadEffect(const std::string& file) {
  const std::string path = resolve(file);
  if (m_decoding.count(path)) {
    if (Mix_Chunk* chunk = takeDecoded(path).chunk) mixer().freeChunk(chunk);
    return;
  }
  auto it = m_chunks.find(path);
  if (it == m_chunks.end()) return;
  for (int channel = 0; channel < int(m_channelIds.size()); ++channel)
    if (mixer().getChunk(channel) == it->second) {
      mixer().haltChannel(channel);
      m_channelIds[size_t(channel)] = 0;
    }
  std::erase_if(m_chunksByName, [&it](const auto& entry) { return entry.second == it->second; });
  mixer().freeChunk(it->second);
  m_chunks.erase(it);
}

void AudioEngine::setEffectsVolume(float volume) {
  m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  if (!m_open) return;
  // Each channel keeps its own gain: volume 0.5 with gain 0.5 gives 32 of 128.
  for (size_t channel = 0; channel < m_channelGains.size(); ++channel)
    mixer().volume(int(channel), mixVolume(m_effectsVolume * m_channelGains[channel]));
}

void AudioEngine::end() {
  for (auto& [path, decoding] : m_decoding)
    if (Mix_Chunk* chunk = decoding.get().chunk) mixer().freeChunk(chunk);
  m_decoding.clear();
  if (m_open) {
    mixer().haltChannel(-1);
    mixer().haltMusic();
    for (auto& [path, chunk] : m_chunks) mixer().freeChunk(chunk);
    if (m_music) mixer().freeMusic(m_music);
    mixer().closeAudio();
    mixer().quit();
    mixer().sdlQuitSubSystem(SDL_INIT_AUDIO);
  }
  m_chunks.clear();
  m_chunksByName.clear();
  m_music = nullptr;
  m_musicPath.clear();
  m_channelIds.clear();
  m_channelGains.clear();
  m_open = false;
  m_tried = false;
}

}  // namespace eng
