// AudioEngine: background music and sound effects over SDL2_mixer. The device opens on first use;
// when it cannot open (no sound card, CI) the engine stays silent and every call still succeeds,
// effects still getting ids. File names go through the search paths, then "sounds/". A missing or
// undecodable file logs one line and plays nothing. SDL_mixer cannot change pitch: pitch is accepted
// and ignored. Main thread only (preloaded effects decode on worker threads of their own).
#pragma once

#include "engine/base/Context.h"
#include <future>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class AudioEngine {
public:
  AudioEngine() = default;
  ~AudioEngine() { end(); }
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  void playMusic(const std::string& file, bool loop = true);
  // Stops the music; with `release` its data is freed too.
  void stopMusic(bool release = false);
  void pauseMusic();
  void resumeMusic();
  bool isMusicPlaying() const;
  void setMusicVolume(float volume);  // 0..1
  float musicVolume() const { return m_musicVolume; }

  // Returns the effect's id (never 0). Pan -1 (left) .. 1 (right); gain 0..1 scales the volume.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();
  // Starts decoding the effect on a worker thread; its first play (or unload) waits for what is left.
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  void setEffectsVolume(float volume);  // 0..1
  float effectsVolume() const { return m_effectsVolume; }
  // How many effects were asked to play since the program started (audible or not).
  unsigned effectsStarted() const { return m_effectsStarted; }

  // Stops everything, frees all data and closes the device (it reopens on the next use).
  void end();
  // True once the device is open (false when silent).
  bool hasDevice() const { return m_open; }

private:
  bool ensureDevice();
  std::string resolve(const std::string& file) const;
  Mix_Chunk* chunkFor(const std::string& file);
  // The decode of `path` started by preloadEffect, waited for; a fresh decode when none was started.
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  Decoded takeDecoded(const std::string& path);
  static Decoded decode(const std::string& path);  // on any thread

  bool m_tried = false;
  bool m_open = false;
  float m_musicVolume = 1.0f;
  float m_effectsVolume = 1.0f;
  unsigned m_nextId = 1;
  unsigned m_effectsStarted = 0;
  Mix_Music* m_music = nullptr;
  std::string m_musicPath;
  std::map<std::string, Mix_Chunk*> m_chunks;  // by full path
  std::unordered_map<std::string, Mix_Chunk*> m_chunksByName;  // the same, by the names played
  std::map<std::string, std::future<Decoded>> m_decoding;      // preloads under way, by full path
  std::vector<unsigned> m_channelIds;          // effect id playing on each channel
  std::vector<float> m_channelGains;
};

}  // namespace eng
