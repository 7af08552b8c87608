// The shipped asset set against the game's code: every sprite frame, picture, font and sound that a
// string in src/ names must load through the engine, and the sheets and spot catalogue must be sound.
// The pet's data sets: the armature files name only frames of their own sheet, the character has the
// bones and movements the game asks for by name and number, every effect armature is there by its
// exact name, and the costume and head-part pieces of every look are frames of the character sheet.
#include "engine/io/Files.h"
#include "engine/base/Context.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureArchive.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontFallback.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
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

// Base names without extension: SetUp loads each as a .plist into the frame cache, and the sheet
// test reads the same files again to walk their frames.
const char* const kSheets[] = {"ui_common", "ui_title1", "ui_title2", "Character", "Emoji", "spot_sheet"};

// Files the game writes itself at run time (sharing pictures), not assets.
const std::set<std::string> kRuntimeFiles = {"panel_title.png", "panel_score.png"};

// Binary mode keeps the bytes as they are, which the UTF-8 decoding further down relies on. A file
// that can't be opened gives an empty string, not an error, so callers guard with a minimum count
// of what they found.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every quoted file name with the given extensions in the game's sources; a printf field such as
// "leaderboard_0%d.png" stands for the names with 1, 2 and 3 in its place.
std::set<std::string> namesInSources(const std::string& extensions) {
  // The extensions are spliced in as a regex alternation, such as "mp3|wav". Group 1 is the whole
  // name without its quotes. A slash is not in the character class, so a literal with a folder in
  // it does not match.
  const std::regex literal("\"([A-Za-z0-9_%]+\\.(" + extensions + "))\"");
  const std::regex field("%0?[0-9]*d");
  std::set<std::string> names;
  // Files are read as plain text whatever their type, so a quoted name inside a comment counts
  // too.
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(WP_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) continue;
    const std::string text = readFile(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      const std::string name = (*it)[1];
      if (name.find('%') == std::string::npos) {
        names.insert(name);
        continue;
      }
      // A name with "%02d" yields 01, 02 and 03 and any other field yields 1, 2 and 3, so
      // "leaderboard_0%d.png" becomes leaderboard_01.png to leaderboard_03.png.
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
      // A comment on the last line without a newline leaves i at npos. Without this break, the
      // loop's increment would wrap it to 0 and the scan would start over forever.
      if (i == std::string::npos) break;
      continue;
    }
    if (c == '"') { inside = false; continue; }
    // Steps over the character after the backslash, so an escaped quote does not end the literal
    // and the n of a newline escape is not taken for a letter.
    if (c == '\\') { ++i; continue; }
    uint32_t cp = c;
    // The lead byte tells how many continuation bytes follow, and the shifted mask drops its
    // length bits. For C3 A9, extra is 1, C3 & 1F gives 3, and (3 << 6) | 29 gives E9, which is é.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) cp = c & (0x3F >> extra);
    for (; extra > 0 && i + 1 < text.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
    // Control characters are left out, as no font is expected to draw them.
    if (cp >= 0x20) points.push_back(cp);
  }
  return points;
}

// Prepares the shared engine context before each test. The tests query its caches directly, so
// they depend on SetUp having loaded the sheets; a fatal failure in SetUp keeps the test body from
// running.
class AssetSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Comes first because the plists below are named relative to this root.
    eng::context().files().setResourceRoot(WP_ASSET_DIR);
    const eng::ValueDict config = eng::context().files().readPlist("config.plist");
    eng::TextureKey key{};
    ASSERT_TRUE(eng::TextureArchive::parseKey(config.at("TextureKey").asString(), key));
    // The key goes to the texture cache in four parts before any sheet is loaded, so that it is in
    // place when the sheets' textures are read.
    for (int i = 0; i < 4; ++i) eng::context().textures().setArchiveKeyPart(i, key[i]);
    for (const char* sheet : kSheets)
      ASSERT_TRUE(eng::context().frames().addSpriteFramesWithFile(std::string(sheet) + ".plist")) << sheet;
  }

  // Tries the bare name first and the folder second, so a file passes in either place. An empty
  // result means it was found in neither.
  static std::string pathIn(const std::string& folder, const std::string& name) {
    std::string path = eng::context().files().fullPathFor(name);
    return path.empty() ? eng::context().files().fullPathFor(folder + name) : path;
  }
};

TEST_F(AssetSetTest, EverySpriteFrameTheGameNamesLoads) {
  const std::set<std::string> names = namesInSources("png");
  // With an empty scan the loop below would check nothing and the test would pass, so a minimum is
  // asserted first.
  ASSERT_GT(names.size(), 10u) << "the scan of src/ found almost no frame names";
  for (const std::string& name : names) {
    if (kRuntimeFiles.count(name)) continue;
    const bool asFrame = eng::context().frames().hasFrame(name);
    // The picture is only loaded when no sheet has a frame of that name; a frame is enough by
    // itself.
    const bool asPicture = !asFrame && eng::context().textures().addImage(name) != nullptr;
    EXPECT_TRUE(asFrame || asPicture) << name << " is neither a sprite frame nor a picture";
  }
}

TEST_F(AssetSetTest, SheetsMatchTheirTexturesAndFramesStayInside) {
  for (const char* sheet : kSheets) {
    const eng::ValueDict plist = eng::context().files().readPlist(std::string(sheet) + ".plist");
    const eng::ValueDict& frames = plist.at("frames").asDict();
    EXPECT_FALSE(frames.empty()) << sheet;
    // Walks the names in the plist but checks the frames as the cache built them, so both the data
    // and its loading are tested.
    for (const auto& [name, value] : frames) {
      const eng::SpriteFrame* frame = eng::context().frames().frameByName(name);
      ASSERT_NE(frame, nullptr) << name;
      ASSERT_NE(frame->texture(), nullptr) << name;
      const eng::Rect& r = frame->rectInPixels();
      EXPECT_GE(r.origin.x, 0) << name;
      EXPECT_GE(r.origin.y, 0) << name;
      // The far edge may touch the texture's edge: a frame at x 1000 that is 24 wide fits a
      // texture 1024 wide, while one at 1001 does not.
      EXPECT_LE(r.origin.x + r.size.width, frame->texture()->pixelsWide()) << name;
      EXPECT_LE(r.origin.y + r.size.height, frame->texture()->pixelsHigh()) << name;
      EXPECT_EQ(frame->originalSizeInPixels().width, r.size.width) << name << " must not be trimmed";
    }
  }
}

TEST_F(AssetSetTest, SpotCatalogueHasEnoughDistinctPictures) {
  const eng::ValueDict catalogue = eng::context().files().readPlist("spot.plist");
  // One set serves both types, so a picture listed as regular and again as irregular fails as a
  // duplicate.
  std::set<std::string> files;
  for (const char* type : {"regular", "irregular"}) {
    ASSERT_TRUE(catalogue.count(type)) << type;
    const eng::ValueList& entries = catalogue.at(type).asList();
    EXPECT_GE(entries.size(), 30u) << type;
    for (const eng::Value& entry : entries) {
      const std::string file = entry.asDict().at("file").asString();
      EXPECT_TRUE(files.insert(file).second) << file << " is listed twice";
      // a picture missing from the spot sheet is its own texture and splits the board's batch
      EXPECT_TRUE(eng::context().frames().hasFrame(file)) << file << " is not in spot_sheet";
      // Besides being a frame, the picture must load under its own name at 96 x 96. The thumbnails
      // of the next test need that size, as 96 divides evenly into 24 cells.
      const eng::Texture* picture = eng::context().textures().addImage(file);
      ASSERT_NE(picture, nullptr) << file;
      EXPECT_EQ(picture->pixelsWide(), 96) << file;
      EXPECT_EQ(picture->pixelsHigh(), 96) << file;
    }
  }
}

// Two pictures of one game must never pass for each other at the size of the question rows: shrunk
// to 24 x 24, the mean colour difference over either picture's shape stays well clear of what two
// green plants of a similar outline give (about 42 on this scale).
TEST_F(AssetSetTest, SpotPicturesDifferInShapeAndColourAtQuestionSize) {
  constexpr int kCells = 24;
  constexpr double kLeastDifference = 45.0;
  struct Thumb {
    std::string file;
    // Mean red, green, blue and alpha of each cell. They start at zero because the pixels are
    // summed into them.
    std::array<std::array<double, 4>, kCells * kCells> cells{};
  };
  std::vector<Thumb> thumbs;
  const eng::ValueDict catalogue = eng::context().files().readPlist("spot.plist");
  for (const char* type : {"regular", "irregular"}) {
    for (const eng::Value& entry : catalogue.at(type).asList()) {
      Thumb thumb{entry.asDict().at("file").asString()};
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(eng::context().files().readBytes(eng::context().files().fullPathFor(thumb.file), bytes));
      eng::Image image;
      std::string error;
      ASSERT_TRUE(image.decodePng(bytes.data(), bytes.size(), error)) << thumb.file << ": " << error;
      // A 96-pixel picture gives a step of 4, so each cell averages 16 pixels. The same step
      // serves rows and columns, which requires square pictures with a side that is a multiple of
      // 24.
      const int step = image.width / kCells;
      // Each pixel adds its share to its cell: pixel (10, 5) goes to row 1, column 2, which is
      // cell 26, with a sixteenth of its value.
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
          for (int c = 0; c < 4; ++c)
            thumb.cells[(y / step) * kCells + x / step][c] +=
                image.rgba[(size_t(y) * image.width + x) * 4 + c] / double(step * step);
      thumbs.push_back(std::move(thumb));
    }
  }
  for (size_t i = 0; i < thumbs.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a picture with itself.
    for (size_t j = i + 1; j < thumbs.size(); ++j) {
      double sum = 0;
      int covered = 0;
      for (int k = 0; k < kCells * kCells; ++k) {
        const auto& a = thumbs[i].cells[k];
        const auto& b = thumbs[j].cells[k];
        // A cell belongs to the shape when its mean alpha is above 128, about half covered.
        const bool inA = a[3] > 128, inB = b[3] > 128;
        // Cells empty in both pictures are not counted; a shared transparent background would
        // otherwise pull the mean down and make small pictures look alike.
        if (!inA && !inB) continue;
        ++covered;
        // A cell outside a shape counts as black, so a difference in outline weighs in as well as
        // colour. Cell (200, 100, 60) against an empty one adds 120; against (170, 130, 60) it
        // adds only 20.
        for (int c = 0; c < 3; ++c) sum += std::fabs((inA ? a[c] : 0) - (inB ? b[c] : 0)) / 3;
      }
      // The 255 stands in when no cell is covered, which avoids a division by zero.
      EXPECT_GT(covered ? sum / covered : 255, kLeastDifference) << thumbs[i].file << " looks like " << thumbs[j].file;
    }
  }
}

// Finding a path is all that is asked here; the next two tests open the fonts themselves.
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
    // Glyphs are cut from the page picture, so the font needs its first page as well as its glyph
    // table.
    EXPECT_NE(font->page(0), nullptr) << name;
    for (uint32_t digit = '0'; digit <= '9'; ++digit) EXPECT_NE(font->glyph(digit), nullptr) << name << " " << char(digit);
  }
}

// Every character of the message table (all ten columns) is drawn by the display face or one of the
// fallback fonts.
TEST_F(AssetSetTest, DisplayFaceAndFallbacksCoverTheMessageTable) {
  // The display face leads and the fallbacks follow. For coverage the order is irrelevant, as one
  // face with the glyph is enough.
  std::vector<eng::FontFace*> chain{eng::context().fonts().face("font_kronika.ttf", 32)};
  for (const std::string& fallback : eng::FontFallback::fonts())
    chain.push_back(eng::context().fonts().face(fallback, 32));
  // All faces are checked before the coverage loop dereferences them.
  for (const eng::FontFace* face : chain) ASSERT_NE(face, nullptr);
  const std::string table = readFile(fs::path(WP_SOURCE_DIR) / "src" / "text" / "MessageData.cpp");
  const std::vector<uint32_t> points = codePointsOfLiterals(table);
  // An unreadable table would give no points and so no missing ones; the minimum rules that out.
  ASSERT_GT(points.size(), 1000u);
  // A set, so a character used in many messages is reported once, in code point order.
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

// ------------------------------------------------------------------ the pet

const std::vector<std::string> kPetBones = {"left leg",   "Left hand", "Body",      "right leg",
                                            "inner body", "head",      "right hand"};

// The game plays the character's movements by these numbers.
const std::vector<std::string> kPetMovements = {
    "idle",         "Walk",          "run",           "hungrywalk",   "Sit",         "Sit to sleep",
    "sleep",        "sleep to sit",  "jump",          "hug",          "happylaugh",  "sing",
    "greet",        "fight",         "Kiss",          "scrub",        "pickup",      "Eat",
    "eat to pickup", "cast",         "idlefish",      "strugglefish", "catchTOvictory", "victory",
    "victory to def", "=_=",         "???",           "dizzy",        "fart",        "flower",
    "shock",        "gibberish",     "Sparkly",       "sweat",        "Stand to sit", "sit to stand",
    "HopDance",     "flip360",       "semiflip",      "idle to bath", "bath",        "bath to idle",
    "stand"};

// Several effect names end in a space, which is part of the name.
const std::vector<std::string> kPetEffects = {
    "EFX/RedFox_=_= ",  "EFX/RedFox_fart",   "EFX/RedFox_gibberish", "EFX/RedFox_Laugh",  "EFX/RedFox_Love",
    "EFX/RedFox_shock ", "EFX/RedFox_SING",  "EFX/RedFox_Zzz",       "EFX/RedFox_sparkly ", "EFX/RedFox_star",
    "EFX/RedFox_sweat ", "EFX/RedFox_sweat", "EFX/RedFox_??? ",      "EFX/RedFox_dizzy",  "EFX/RedFox_flower"};

// Reads the names from the plist and not from the frame cache, which holds all sheets together and
// could not tell which one a frame came from.
std::set<std::string> framesOfSheet(const std::string& sheet) {
  const eng::ValueDict plist = eng::context().files().readPlist(sheet + ".plist");
  std::set<std::string> names;
  for (const auto& [name, value] : plist.at("frames").asDict()) names.insert(name);
  return names;
}

// The returned node is a handle into doc, so the caller must keep doc alive while using it. On a
// parse error the expectation fails and the node may be empty, which tests as false.
pugi::xml_node loadArmatures(pugi::xml_document& doc, const std::string& file) {
  const pugi::xml_parse_result parsed = doc.load_file(eng::context().files().fullPathFor(file).c_str());
  EXPECT_TRUE(parsed) << file << ": " << parsed.description();
  return doc.child("armatures");
}

// The comparison is exact, trailing spaces included. An empty parent has no children, so it simply
// yields an empty node.
pugi::xml_node armatureNamed(pugi::xml_node armatures, const std::string& name) {
  for (pugi::xml_node armature : armatures.children("armature"))
    if (name == armature.attribute("name").value()) return armature;
  return {};
}

// Keeps document order, which matters for movements because their position is their number.
std::vector<std::string> namesOf(pugi::xml_node parent, const char* element) {
  std::vector<std::string> names;
  for (pugi::xml_node child : parent.children(element)) names.push_back(child.attribute("name").value());
  return names;
}

TEST_F(AssetSetTest, PetArmaturesShowOnlyFramesOfTheirOwnSheet) {
  for (const std::string set : {"Character", "Emoji"}) {
    const std::set<std::string> frames = framesOfSheet(set);
    pugi::xml_document doc;
    const pugi::xml_node armatures = loadArmatures(doc, set + ".xml");
    ASSERT_TRUE(armatures) << set;
    // Counted so that a file without a single display does not pass unchecked.
    int displays = 0;
    for (pugi::xml_node armature : armatures.children("armature"))
      for (pugi::xml_node bone : armature.children("bone"))
        for (pugi::xml_node display : bone.children("display")) {
          ++displays;
          EXPECT_TRUE(frames.count(display.attribute("frame").value()))
              << set << ": " << armature.attribute("name").value() << " / " << bone.attribute("name").value()
              << " shows " << display.attribute("frame").value() << ", which is not in " << set << ".plist";
        }
    EXPECT_GT(displays, 0) << set;
  }
}

TEST_F(AssetSetTest, PetArmatureHasTheBonesAndMovementsTheGamePlays) {
  pugi::xml_document doc;
  const pugi::xml_node fox = armatureNamed(loadArmatures(doc, "Character.xml"), "RedFox_masterRENDER");
  ASSERT_TRUE(fox);
  const std::vector<std::string> bones = namesOf(fox, "bone");
  // Bones are looked up by name, so their order is free and extra ones are allowed.
  for (const std::string& bone : kPetBones)
    EXPECT_NE(std::find(bones.begin(), bones.end(), bone), bones.end()) << "no bone \"" << bone << "\"";
  // The whole list must match in order: a movement inserted after "idle" would shift "Walk" from 1
  // to 2 and each later number with it.
  EXPECT_EQ(namesOf(fox, "movement"), kPetMovements);
}

TEST_F(AssetSetTest, EveryPetEffectArmatureIsThereByItsExactName) {
  pugi::xml_document doc;
  const pugi::xml_node armatures = loadArmatures(doc, "Emoji.xml");
  for (const std::string& name : kPetEffects) {
    const pugi::xml_node effect = armatureNamed(armatures, name);
    ASSERT_TRUE(effect) << "no effect \"" << name << "\"";
    // Being listed is not enough; the effect needs at least one movement.
    EXPECT_TRUE(effect.child("movement")) << "\"" << name << "\" has no movement to play";
  }
}

// Identifiers of the looks' head parts and costumes, from the art's own table of the seventeen looks.
void lookIdentifiers(std::set<int>& heads, std::set<int>& costumes) {
  // Rows have the form look|heads|costumes with identifiers separated by spaces. A row "4|30 0
  // 45|3125 0" adds 30 and 45 to the heads and 3125 to the costumes.
  std::istringstream table(readFile(fs::path(WP_SOURCE_DIR) / "tools" / "art" / "pet" / "looks.txt"));
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string look, headList, costumeList;
    std::getline(fields, look, '|');
    std::getline(fields, headList, '|');
    std::getline(fields, costumeList, '|');
    std::istringstream h(headList), c(costumeList);
    // Zero marks an empty slot and has no catalogue entry. The set merges pieces shared by several
    // looks.
    for (int id; h >> id;) if (id) heads.insert(id);
    for (int id; c >> id;) if (id) costumes.insert(id);
  }
}

TEST_F(AssetSetTest, EveryLookAndMoodPieceIsAFrameOfTheCharacterSheet) {
  std::set<int> heads, costumes;
  lookIdentifiers(heads, costumes);
  // These minimums catch a looks table that could not be read, which would leave both sets empty.
  ASSERT_GT(heads.size(), 50u);
  ASSERT_GT(costumes.size(), 50u);
  // Mood pieces are added by number; one already in a look changes nothing.
  for (int mood : {4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19}) heads.insert(mood);

  const std::set<std::string> frames = framesOfSheet("Character");
  const struct {
    const char* file;
    // Refers to the sets above without copying them, so they must outlive the array.
    const std::set<int>& identifiers;
  } catalogues[] = {{"head_parts.plist", heads}, {"costumes.plist", costumes}};
  for (const auto& [file, identifiers] : catalogues) {
    const eng::ValueDict catalogue = eng::context().files().readPlist(file);
    for (int id : identifiers) {
      // The catalogue is keyed by the number as text, so 104 is looked up as "104".
      const auto entry = catalogue.find(std::to_string(id));
      // Must be fatal, as the entry is dereferenced next.
      ASSERT_NE(entry, catalogue.end()) << file << " has no " << id;
      const eng::ValueList& pieces = entry->second.asList();
      EXPECT_FALSE(pieces.empty()) << file << " " << id;
      for (const eng::Value& piece : pieces) {
        const eng::ValueDict& fields = piece.asDict();
        const std::string frame = fields.at("file").asString();
        EXPECT_TRUE(frames.count(frame)) << file << " " << id << ": " << frame << " is not in Character.plist";
        // The field is optional; when present it must be 0 to 6, as many values as there are names
        // in kPetBones.
        if (fields.count("attach")) {
          EXPECT_GE(fields.at("attach").asInt(), 0) << file << " " << id;
          EXPECT_LT(fields.at("attach").asInt(), 7) << file << " " << id;
        }
      }
    }
  }
}

}  // namespace
