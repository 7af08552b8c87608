// TextureCache: the process-wide cache of textures loaded from PNG files and texture archives
// (*.pvr.ccz), keyed by full path. The archive key must be installed before the first archive
// loads. A file that is missing, not an image, damaged or encrypted under another key logs one line
// and gives no texture. Files can be decoded ahead on worker threads (decodeAhead), so that their
// addImage later only uploads; images from outside are decoded ahead within a budget, and their
// progress is looked at without waiting (decodeState). Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArchive.h"

#include <future>
#include <map>
#include <string>
#include <vector>

namespace eng {

class TextureCache {
public:
  TextureCache() = default;
  // Part `index` (0..3) of the 128-bit archive key.
  void setArchiveKeyPart(int index, uint32_t value);

  // Loads (or returns the cached) texture for an image file name or path; null on failure.
  // Waits for a decode of the file started by decodeAhead that has not finished yet.
  Texture* addImage(const std::string& file);
  // Reads each file and starts decoding it on a worker thread of its own (the archive key must be
  // installed); addImage takes the result. Files not found, loaded or already on their way are
  // skipped, and failures are reported by addImage as usual.
  void decodeAhead(const std::vector<std::string>& files);
  // As decodeAhead, for images from outside: each PNG is decoded within the budget.
  void decodeAhead(const std::vector<std::string>& files, const ImageBudget& budget);
  // Starts decoding bytes that are to become the file at the full path `path` once they prove to
  // be an image (the file need not exist yet), within the budget; skipped like decodeAhead.
  void decodeAhead(const std::string& path, std::vector<uint8_t> bytes, const ImageBudget& budget);
  enum class DecodeState { None, Working, Ready, Failed };
  // Where a file stands, without waiting: loaded or decoded ahead (Ready), still on a worker, failed
  // (with the reason in `error`), or never asked for.
  DecodeState decodeState(const std::string& file, std::string* error = nullptr);
  // Forgets a finished decode of `file` that addImage has not taken; one still on a worker stays.
  void dropDecoded(const std::string& file);
  // Reads and decodes `file` now, unless loaded or decoded ahead already (waiting for that decode),
  // and tells whether it decodes; else `error` gets the reason ("not found", "unreadable" or the
  // decoder's). The pixels stay for addImage.
  bool checkDecodes(const std::string& file, std::string& error);
  // Adds a texture under a key of the caller's choice.
  void addTexture(const std::string& key, Texture* texture);
  // The cached texture for a file name, path or key; null when not loaded.
  Texture* textureForKey(const std::string& key) const;
  // Drops textures nobody else holds.
  void removeUnusedTextures();
  void removeTexture(Texture* texture);
  void removeAllTextures();
  size_t size() const { return m_textures.size(); }

private:
  // A file read and decoded, or why not (see addImage's log lines).
  struct Decoded {
    enum class Outcome { Ok, Unreadable, BadArchive, BadImage } outcome = Outcome::Ok;
    std::string error;
    Image image;
  };
  // Reads a file, or marks `unreadable` so; on the main thread.
  static bool read(const std::string& path, std::vector<uint8_t>& bytes, Decoded& unreadable);
  // Pure CPU work, safe on any thread; `path` only tells archives from PNG files. A budget, when
  // given, bounds the decode of a PNG.
  static Decoded decode(const std::string& path, const std::vector<uint8_t>& bytes, const TextureKey& key,
                        const ImageBudget* budget = nullptr);
  // Starts the decode of the bytes of a full path on a worker thread of its own.
  void startDecode(const std::string& path, std::vector<uint8_t> bytes, const ImageBudget* budget);
  void decodeFilesAhead(const std::vector<std::string>& files, const ImageBudget* budget);
  bool known(const std::string& path) const;
  // The decode of a full path, finished (waiting for it or doing it now) and kept in m_ready.
  Decoded& settle(const std::string& path);
  std::string keyFor(const std::string& file) const;

  TextureKey m_key{};
  std::map<std::string, RefPtr<Texture>> m_textures;
  std::map<std::string, std::future<Decoded>> m_pending;  // by full path
  std::map<std::string, Decoded> m_ready;                 // decoded, not yet uploaded
};

}  // namespace eng
