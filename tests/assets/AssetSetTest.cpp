// The shipped asset set against the game's code: every sprite frame, picture, font and sound that a
// string in src/ names must load through the engine, and the sheets and spot catalogue must be sound.
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureArchive.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontFallback.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::Files;
using eng::FrameCache;
using eng::TextureCache;

const char* const kSheets[] = {"ui_common", "ui_title1", "ui_title2"};

// Files the game writes itself at run time (sharing pictures), not assets.
const std::set<std::string> kRuntimeFiles = {"panel_title.png", "panel_score.png"};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every quoted file name with the given extensions in the game's sources; a printf field such as
// "leaderboard_0%d.png" stands for the names with 1, 2 and 3 in its place.
std::set<std::string> namesInSources(const std::string& extensions) {
  const std::regex literal("\"([A-Za-z0-9_%]+\\.(" + extensions + "))\"");
  const std::regex field("%0?[0-9]*d");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(WP_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) continue;
    const std::string text = readFile(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      const std::string name = (*it)[1];
      if (name.find('%') == std::string::npos) {
        names.insert(name);
        continue;
      }
      for (int n = 1; n <= 3; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, name.find("%02d") != std::string::npos ? "%02d" : "%d", n);
        names.insert(std::regex_replace(name, field, number));
      }
    }
  }
  return names;
}

// Code points of every string literal in a source file (escapes skipped), for the font coverage check.
std::vector<uint32_t> codePointsOfLiterals(const std::string& text) {
  std::vector<uint32_t> points;
  bool inside = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!inside) {
      if (c == '"') inside = true;
      else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') i = text.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (c == '"') { inside = false; continue; }
    if (c == '\\') { ++i; continue; }
    uint32_t cp = c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) cp = c & (0x3F >> extra);
    for (; extra > 0 && i + 1 < text.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
    if (cp >= 0x20) points.push_back(cp);
  }
  return points;
}

class AssetSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::context().files().setResourceRoot(WP_ASSET_DIR);
    const eng::ValueDict config = eng::context().files().readPlist("config.plist");
    eng::TextureKey key{};
    ASSERT_TRUE(eng::TextureArchive::parseKey(config.at("TextureKey").asString(), key));
    for (int i = 0; i < 4; ++i) eng::context().textures().setArchiveKeyPart(i, key[i]);
    for (const char* sheet : kSheets)
      ASSERT_TRUE(eng::context().frames().addSpriteFramesWithFile(std::string(sheet) + ".plist")) << sheet;
  }

  static std::string pathIn(const std::string& folder, const std::string& name) {
    std::string path = eng::context().files().fullPathFor(name);
    return path.empty() ? eng::context().files().fullPathFor(folder + name) : path;
  }
};

TEST_F(AssetSetTest, EverySpriteFrameTheGameNamesLoads) {
  const std::set<std::string> names = namesInSources("png");
  ASSERT_GT(names.size(), 10u) << "the scan of src/ found almost no frame names";
  for (const std::string& name : names) {
    if (kRuntimeFiles.count(name)) continue;
    const bool asFrame = eng::context().frames().hasFrame(name);
    const bool asPicture = !asFrame && eng::context().textures().addImage(name) != nullptr;
    EXPECT_TRUE(asFrame || asPicture) << name << " is neither a sprite frame nor a picture";
  }
}

TEST_F(AssetSetTest, SheetsMatchTheirTexturesAndFramesStayInside) {
  for (const char* sheet : kSheets) {
    const eng::ValueDict plist = eng::context().files().readPlist(std::string(sheet) + ".plist");
    const eng::ValueDict& frames = plist.at("frames").asDict();
    EXPECT_FALSE(frames.empty()) << sheet;
    for (const auto& [name, value] : frames) {
      const eng::SpriteFrame* frame = eng::context().frames().frameByName(name);
      ASSERT_NE(frame, nullptr) << name;
      ASSERT_NE(frame->texture(), nullptr) << name;
      const eng::Rect& r = frame->rectInPixels();
      EXPECT_GE(r.origin.x, 0) << name;
      EXPECT_GE(r.origin.y, 0) << name;
      EXPECT_LE(r.origin.x + r.size.width, frame->texture()->pixelsWide()) << name;
      EXPECT_LE(r.origin.y + r.size.height, frame->texture()->pixelsHigh()) << name;
      EXPECT_EQ(frame->originalSizeInPixels().width, r.size.width) << name << " must not be trimmed";
    }
  }
}

TEST_F(AssetSetTest, SpotCatalogueHasEnoughDistinctPictures) {
  const eng::ValueDict catalogue = eng::context().files().readPlist("spot.plist");
  std::set<std::string> files;
  for (const char* type : {"regular", "irregular"}) {
    ASSERT_TRUE(catalogue.count(type)) << type;
    const eng::ValueList& entries = catalogue.at(type).asList();
    EXPECT_GE(entries.size(), 30u) << type;
    for (const eng::Value& entry : entries) {
      const std::string file = entry.asDict().at("file").asString();
      EXPECT_TRUE(files.insert(file).second) << file << " is listed twice";
      const eng::Texture* picture = eng::context().textures().addImage(file);
      ASSERT_NE(picture, nullptr) << file;
      EXPECT_EQ(picture->pixelsWide(), 96) << file;
      EXPECT_EQ(picture->pixelsHigh(), 96) << file;
    }
  }
}

TEST_F(AssetSetTest, EverySoundAndFontTheGameNamesIsShipped) {
  for (const std::string& name : namesInSources("mp3|wav"))
    EXPECT_FALSE(pathIn("sounds/", name).empty()) << name;
  for (const std::string& name : namesInSources("ttf|fnt"))
    EXPECT_FALSE(pathIn("fonts/", name).empty()) << name;
  // the two looping tracks the transition helper plays by number
  for (const char* music : {"sbgm_main.mp3", "sbgm_silent.mp3"})
    EXPECT_FALSE(pathIn("sounds/", music).empty()) << music;
}

TEST_F(AssetSetTest, BitmapFontsCoverTheDigits) {
  for (const std::string& name : namesInSources("fnt")) {
    const eng::BitmapFont* font = eng::context().bitmapFonts().load(name);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_NE(font->page(0), nullptr) << name;
    for (uint32_t digit = '0'; digit <= '9'; ++digit) EXPECT_NE(font->glyph(digit), nullptr) << name << " " << char(digit);
  }
}

// Every character of the message table (all ten columns) is drawn by the display face or one of the
// fallback fonts.
TEST_F(AssetSetTest, DisplayFaceAndFallbacksCoverTheMessageTable) {
  std::vector<eng::FontFace*> chain{eng::context().fonts().face("font_kronika.ttf", 32)};
  for (const std::string& fallback : eng::FontFallback::fonts())
    chain.push_back(eng::context().fonts().face(fallback, 32));
  for (const eng::FontFace* face : chain) ASSERT_NE(face, nullptr);
  const std::string table = readFile(fs::path(WP_SOURCE_DIR) / "src" / "text" / "MessageData.cpp");
  const std::vector<uint32_t> points = codePointsOfLiterals(table);
  ASSERT_GT(points.size(), 1000u);
  std::set<uint32_t> missing;
  for (uint32_t cp : points) {
    bool covered = false;
    for (const eng::FontFace* face : chain) covered = covered || face->hasGlyph(cp);
    if (!covered) missing.insert(cp);
  }
  std::ostringstream list;
  for (uint32_t cp : missing) list << " U+" << std::hex << cp;
  EXPECT_TRUE(missing.empty()) << "no font draws" << list.str();
}

}  // namespace
