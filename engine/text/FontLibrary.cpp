/*
 * Opens font files through FreeType and caches them at two levels: single faces by path and size,
 * and fallback chains by font name and size. chain() builds on face(), and the chains hold plain
 * pointers to faces owned by m_faces. Those pointers stay good because faces are dropped only in
 * the destructor.
 */
#include "engine/text/FontLibrary.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/text/FontFallback.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace eng {

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&m_library) != 0) {
    log("FreeType init failed");
    m_library = nullptr;
  }
}

FontLibrary::~FontLibrary() {
  // Faces go first: FT_Done_FreeType closes the faces still open, and their destructors would then
  // release them again.
  m_faces.clear();
  if (m_library) FT_Done_FreeType(m_library);
}

std::string FontLibrary::resolve(const std::string& fontFile) {
  if (fontFile.empty()) return "";
  Files& files = context().files();
  std::string path = files.fullPathFor(fontFile);
  if (path.empty()) path = files.fullPathFor("fonts/" + fontFile);
  return path;
}

FontFace* FontLibrary::face(const std::string& fontFile, int pixelSize) {
  if (!m_library || pixelSize <= 0) return nullptr;
  const std::string path = resolve(fontFile);
  if (path.empty()) {
    if (m_reported.insert(fontFile).second) log("Font file not found: %s", fontFile.c_str());
    return nullptr;
  }
  // Keyed by the resolved path, so two names that lead to one file share a face.
  const auto key = std::make_pair(path, pixelSize);
  if (auto it = m_faces.find(key); it != m_faces.end()) return it->second.get();
  FT_Face face = nullptr;
  // A width of 0 tells FreeType to use the height for both.
  if (FT_New_Face(m_library, path.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
    // When the size is refused, the face is already open and has to be closed here.
    if (face) FT_Done_Face(face);
    if (m_reported.insert(fontFile).second) log("Font file unusable: %s", fontFile.c_str());
    return nullptr;
  }
  auto& slot = m_faces[key];
  slot = std::make_unique<FontFace>(face, pixelSize);
  return slot.get();
}

const std::vector<FontFace*>& FontLibrary::chain(const std::string& fontFile, int pixelSize) {
  if (m_chainsFallbackVersion != FontFallback::version()) {
    m_chains.clear();
    m_chainsFallbackVersion = FontFallback::version();
  }
  // A view of the name, which ChainOrder can compare with the stored strings without building one.
  const std::pair<std::string_view, int> key(fontFile, pixelSize);
  if (auto it = m_chains.find(key); it != m_chains.end()) return it->second;
  std::vector<FontFace*> faces;
  if (FontFace* primary = face(fontFile, pixelSize)) faces.push_back(primary);
  for (const std::string& fallback : FontFallback::fonts())
    if (FontFace* f = face(fallback, pixelSize)) faces.push_back(f);
  // A chain without faces is not kept: the font may be found once the search paths change.
  static const std::vector<FontFace*> none;
  if (faces.empty()) return none;
  // Map nodes do not move, so the returned reference lasts until a changed fallback list clears
  // the chains.
  return m_chains.emplace(ChainKey(fontFile, pixelSize), std::move(faces)).first->second;
}

}  // namespace eng
