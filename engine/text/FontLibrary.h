// FontLibrary: FreeType faces with their HarfBuzz fonts, opened once per (file, pixel size) and
// kept as long as the library (the glyph atlas keeps pictures of them). Font names are looked up
// through the search paths, then under "fonts/". A missing or broken font file logs one line (once)
// and gives null. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/text/FontFace.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;

namespace eng {

class FontLibrary {
public:
  FontLibrary();
  ~FontLibrary();

  FontFace* face(const std::string& fontFile, int pixelSize);
  // The font followed by the FontFallback fonts that open, at one size; empty when none opens.
  // Looked up without allocating once known.
  const std::vector<FontFace*>& chain(const std::string& fontFile, int pixelSize);
  // Full path of a font name, "" when missing.
  static std::string resolve(const std::string& fontFile);
  FT_Library library() const { return m_library; }

private:
  using ChainKey = std::pair<std::string, int>;
  struct ChainOrder {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, int>(a.first, a.second) < std::pair<std::string_view, int>(b.first, b.second);
    }
  };

  FT_Library m_library = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> m_faces;
  std::map<ChainKey, std::vector<FontFace*>, ChainOrder> m_chains;
  uint32_t m_chainsFallbackVersion = 0;
  std::set<std::string> m_reported;
};

}  // namespace eng
