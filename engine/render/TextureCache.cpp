#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <chrono>
#include <optional>

namespace eng {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
  const std::string tail(suffix);
  // The length test comes first because the subtraction would wrap for a shorter string. Case
  // counts: "a.PVR.CCZ" does not match ".pvr.ccz".
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void TextureCache::setArchiveKeyPart(int index, uint32_t value) {
  // An unchanged part returns early and so keeps finished decodes. Textures already made stay in
  // either case.
  if (index < 0 || index > 3 || m_key[size_t(index)] == value) return;
  m_key[size_t(index)] = value;
  m_pending.clear();  // decoded under the old key (waits for them)
  m_ready.clear();
}

// Falls back to the name itself when no file is found, so the result is never empty for a
// non-empty name.
std::string TextureCache::keyFor(const std::string& file) const {
  const std::string full = context().files().fullPathFor(file);
  return full.empty() ? file : full;
}

bool TextureCache::read(const std::string& path, std::vector<uint8_t>& bytes, Decoded& unreadable) {
  if (context().files().readBytes(path, bytes)) return true;
  unreadable.outcome = Decoded::Outcome::Unreadable;
  return false;
}

TextureCache::Decoded TextureCache::decode(const std::string& path, const std::vector<uint8_t>& bytes,
                                           const TextureKey& key, const ImageBudget* budget) {
  Decoded decoded;
  Image& image = decoded.image;
  if (endsWith(path, ".pvr.ccz")) {
    TextureArchive::Pixels pixels;
    if (!TextureArchive::decode(bytes.data(), bytes.size(), key, pixels, decoded.error)) {
      decoded.outcome = Decoded::Outcome::BadArchive;
      return decoded;
    }
    image.width = pixels.width;
    image.height = pixels.height;
    image.premultiplied = pixels.premultiplied;
    image.rgba = std::move(pixels.rgba);
  } else {
    const bool ok = budget ? image.decodePng(bytes.data(), bytes.size(), *budget, decoded.error)
                           : image.decodePng(bytes.data(), bytes.size(), decoded.error);
    if (!ok) {
      decoded.outcome = Decoded::Outcome::BadImage;
      return decoded;
    }
    image.premultiplyAlpha();
  }
  return decoded;
}

bool TextureCache::known(const std::string& path) const {
  return m_textures.count(path) || m_pending.count(path) || m_ready.count(path);
}

void TextureCache::startDecode(const std::string& path, std::vector<uint8_t> bytes, const ImageBudget* budget) {
  const std::optional<ImageBudget> copy = budget ? std::optional<ImageBudget>(*budget) : std::nullopt;
  m_pending.emplace(path, std::async(std::launch::async, [path, bytes = std::move(bytes), key = m_key, copy] {
                      return decode(path, bytes, key, copy ? &*copy : nullptr);
                    }));
}

void TextureCache::decodeFilesAhead(const std::vector<std::string>& files, const ImageBudget* budget) {
  for (const std::string& file : files) {
    const std::string path = context().files().fullPathFor(file);
    if (path.empty() || known(path)) continue;
    // Read here (quick, and the files' caches are not for other threads), decoded there.
    std::vector<uint8_t> bytes;
    Decoded unreadable;
    if (!read(path, bytes, unreadable)) {
      m_ready.emplace(path, std::move(unreadable));
      continue;
    }
    startDecode(path, std::move(bytes), budget);
  }
}

void TextureCache::decodeAhead(const std::vector<std::string>& files) { decodeFilesAhead(files, nullptr); }

void TextureCache::decodeAhead(const std::vector<std::string>& files, const ImageBudget& budget) {
  decodeFilesAhead(files, &budget);
}

void TextureCache::decodeAhead(const std::string& path, std::vector<uint8_t> bytes, const ImageBudget& budget) {
  if (!known(path)) startDecode(path, std::move(bytes), &budget);
}

TextureCache::DecodeState TextureCache::decodeState(const std::string& file, std::string* error) {
  const std::string path = keyFor(file);
  if (m_textures.count(path)) return DecodeState::Ready;
  if (auto ahead = m_pending.find(path); ahead != m_pending.end()) {
    if (ahead->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return DecodeState::Working;
    m_ready.emplace(path, ahead->second.get());
    m_pending.erase(ahead);
  }
  const auto ready = m_ready.find(path);
  if (ready == m_ready.end()) return DecodeState::None;
  if (ready->second.outcome == Decoded::Outcome::Ok) return DecodeState::Ready;
  if (error) *error = ready->second.outcome == Decoded::Outcome::Unreadable ? "unreadable" : ready->second.error;
  return DecodeState::Failed;
}

void TextureCache::dropDecoded(const std::string& file) { m_ready.erase(keyFor(file)); }

// Blocks if the decode is still running. The reference points into m_ready and holds until that
// entry is erased. Failures are stored too, so asking again does not repeat the work.
TextureCache::Decoded& TextureCache::settle(const std::string& path) {
  if (auto ready = m_ready.find(path); ready != m_ready.end()) return ready->second;
  Decoded decoded;
  if (auto ahead = m_pending.find(path); ahead != m_pending.end()) {
    decoded = ahead->second.get();
    // A future gives its result only once, so it must leave m_pending here.
    m_pending.erase(ahead);
  } else if (std::vector<uint8_t> bytes; read(path, bytes, decoded)) {
    decoded = decode(path, bytes, m_key);
  }
  return m_ready.emplace(path, std::move(decoded)).first->second;
}

bool TextureCache::checkDecodes(const std::string& file, std::string& error) {
  const std::string path = context().files().fullPathFor(file);
  if (path.empty()) {
    error = "not found";
    return false;
  }
  if (m_textures.count(path)) return true;
  // The result stays in m_ready, where a following addImage finds it without decoding again.
  const Decoded& decoded = settle(path);
  if (decoded.outcome == Decoded::Outcome::Ok) return true;
  error = decoded.outcome == Decoded::Outcome::Unreadable ? "unreadable" : decoded.error;
  return false;
}

Texture* TextureCache::addImage(const std::string& file) {
  const std::string path = context().files().fullPathFor(file);
  if (path.empty()) {
    log("Texture file not found: %s", file.c_str());
    return nullptr;
  }
  if (auto it = m_textures.find(path); it != m_textures.end()) return it->second.get();

  // Moved out before the entry is erased, as settle returns a reference into it. A failure is
  // dropped as well, so the next addImage tries the file afresh.
  const Decoded decoded = std::move(settle(path));
  m_ready.erase(path);
  switch (decoded.outcome) {
    case Decoded::Outcome::Unreadable:
      log("Texture file unreadable: %s", file.c_str());
      return nullptr;
    case Decoded::Outcome::BadArchive:
      log("Texture archive %s failed: %s", file.c_str(), decoded.error.c_str());
      return nullptr;
    case Decoded::Outcome::BadImage:
      log("Texture image %s failed: %s", file.c_str(), decoded.error.c_str());
      return nullptr;
    case Decoded::Outcome::Ok:
      break;
  }
  Texture* texture = Texture::create(decoded.image);
  m_textures[path] = texture;
  return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
  if (texture) m_textures[key] = texture;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
  auto it = m_textures.find(key);
  // The exact key goes first, for textures stored by addTexture under a name that is no file; then
  // the full path addImage uses.
  if (it == m_textures.end()) it = m_textures.find(keyFor(key));
  return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // A count of 1 is the cache's own reference, so nobody else holds the texture.
    if (it->second->referenceCount() == 1)
      it = m_textures.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeTexture(Texture* texture) {
  // Goes through the whole map, since addTexture can store one texture under several keys.
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.get() == texture)
      it = m_textures.erase(it);
    else
      ++it;
  }
}

// Textures still referenced elsewhere live on; decodes in m_pending and m_ready are kept.
void TextureCache::removeAllTextures() { m_textures.clear(); }

}  // namespace eng
