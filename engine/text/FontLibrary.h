// FontLibrary: FreeType faces with their HarfBuzz fonts, opened once per (file, pixel size) and
// kept until purge(). Font names are looked up through the search paths, then under "fonts/".
// A missing or broken font file logs one line (once) and gives null. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/text/FontFace.h"

typedef struct FT_LibraryRec_* FT_Library;

namespace eng {

class FontLibrary {
public:
  FontLibrary();
  ~FontLibrary();

  FontFace* face(const std::string& fontFile, int pixelSize);
  // Full path of a font name, "" when missing.
  static std::string resolve(const std::string& fontFile);
  void purge();
  FT_Library library() const { return m_library; }

private:

  FT_Library m_library = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> m_faces;
  std::set<std::string> m_reported;
};

}  // namespace eng
