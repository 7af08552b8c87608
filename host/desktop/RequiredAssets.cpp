#include "RequiredAssets.h"

#include <array>
#include <cstdint>
#include <vector>

#include "base/AppConfig.h"
#include "app/KeyData.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureArchive.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontLibrary.h"
#include "game/SpotData.h"
#include "ui/CustomUI.h"

namespace {

const char* const CONFIG_FILE = "config.plist";
const char* const SPOT_FILE = "spot.plist";
const std::array<const char*, 3> SHEET_FILES {"ui_common.plist", "ui_title1.plist", "ui_title2.plist"};
const char* const SCORE_FONT_FILE = "font_kroika_white_32.fnt";
const char* const LINE_TEXTURE_FILE = "ui_glowline.png";

// Reads a file found through the search paths; false with the reason.
bool ReadAsset(const std::string& strPath, std::vector<uint8_t>& bytes, std::string& strWhy)
{
    // The lookup's empty path means the file was not found, which is told apart from a file that
    // is there but cannot be read.
    if (strPath.empty()) {
        strWhy = "not found";
        return false;
    }
    if (!eng::context().files().readBytes(strPath, bytes)) {
        strWhy = "unreadable";
        return false;
    }
    return true;
}

// Whether a texture file decodes, through the texture cache (the archive key installed), which
// keeps the pixels for the game's own load of the file.
bool DecodeTexture(const std::string& strPath, std::string& strWhy)
{
    return eng::context().textures().checkDecodes(strPath, strWhy);
}

std::string DirectoryOf(const std::string& strPath)
{
    // Keeps the final slash, so a file name can be appended directly: "a/b.fnt" gives "a/".
    // Without a slash, npos + 1 wraps to 0 and the result is empty.
    return strPath.substr(0, strPath.find_last_of('/') + 1);
}

// "" when fine, else "<file>: <why>".
std::string Broken(const std::string& strFile, const std::string& strWhy)
{
    // An empty reason is read as success, so each failure has to bring some text.
    return strWhy.empty() ? "" : strFile + ": " + strWhy;
}

std::string CheckConfiguration(eng::TextureKey& key)
{
    const std::string strPath = eng::context().files().fullPathFor(CONFIG_FILE);
    if (strPath.empty()) return Broken(CONFIG_FILE, "not found");
    // The parsed list is only tested for content here; the key itself is fetched through
    // CAppConfig.
    if (eng::context().files().readPlist(strPath).empty()) return Broken(CONFIG_FILE, "not a property list of settings");
    if (!CKeyData::ParseKey(CAppConfig::Get(CAppConfig::KEY_TEXTURE), key))
        return Broken(CONFIG_FILE, "no texture key of 32 hexadecimal digits");
    return "";
}

// Finds the texture a sheet names (beside it, else through the search paths) into strTexture.
std::string FindSheetTexture(const std::string& strSheet, std::string& strName, std::string& strTexture)
{
    // Returns an error only for the sheet itself. A texture found neither beside the sheet nor
    // through the search paths is not reported here: strTexture then holds the result of the
    // failed lookup, and the decode check in CheckSheets has to catch it.
    eng::Files& files = eng::context().files();
    const std::string strPath = files.fullPathFor(strSheet);
    if (strPath.empty()) return Broken(strSheet, "not found");
    eng::FrameCache::Sheet sheet;
    if (!eng::FrameCache::parseSheet(files.readPlist(strPath), sheet) || sheet.frames.empty())
        return Broken(strSheet, "not a sprite sheet (no frames)");
    if (sheet.textureName.empty()) return Broken(strSheet, "names no texture");
    strName = sheet.textureName;
    strTexture = DirectoryOf(strPath) + sheet.textureName;
    if (!files.exists(strTexture)) strTexture = files.fullPathFor(sheet.textureName);
    return "";
}

// The sheets' textures decode side by side through the texture cache, which keeps the pixels for
// the game's own load of the sheets; `meanwhile` runs while they do.
std::string CheckSheets(const eng::TextureKey& key, const std::function<void()>& meanwhile)
{
    // Both lists run parallel to SHEET_FILES: textures holds the paths to decode, names the short
    // names used in messages.
    std::vector<std::string> names(SHEET_FILES.size()), textures(SHEET_FILES.size());
    for (size_t i = 0; i < SHEET_FILES.size(); ++i) {
        const std::string strBroken = FindSheetTexture(SHEET_FILES[i], names[i], textures[i]);
        // A sheet that fails here ends the check before any decoding starts, and meanwhile is then
        // not called at all.
        if (!strBroken.empty()) return strBroken;
    }
    eng::TextureCache& cache = eng::context().textures();
    // The key has to be in place before decodeAhead, because the textures are decoded with it.
    CKeyData::InstallKey(key);
    cache.decodeAhead(textures);
    // Runs on this thread between starting the decodes and asking for their results, so its time
    // overlaps with theirs. It is called once, even if a texture turns out to be broken
    // afterwards.
    meanwhile();
    for (size_t i = 0; i < textures.size(); ++i) {
        std::string strWhy;
        if (!cache.checkDecodes(textures[i], strWhy)) return Broken(names[i], strWhy);
    }
    return "";
}

std::string CheckSpotCatalogue()
{
    eng::Files& files = eng::context().files();
    const std::string strPath = files.fullPathFor(SPOT_FILE);
    if (strPath.empty()) return Broken(SPOT_FILE, "not found");
    CSpotData catalogue;
    // The catalogue is local and only serves the check; it is dropped on return.
    if (!catalogue.initWithDictionary(files.readPlist(strPath)))
        return Broken(SPOT_FILE, "the catalogue cannot fill a board");
    // Goes through each entry of each spot type, but tests only that the picture exists and does
    // not decode it.
    for (int eType = 0; eType < ESPOT_TYPE_COUNT; ++eType)
        for (int i = 0; i < catalogue.GetEntryCount(eType); ++i) {
            const std::string strPicture = catalogue.GetTextureName(eType, i);
            // An entry without a picture name has no file to blame, so the message names the
            // catalogue instead.
            if (!files.exists(strPicture)) return Broken(strPicture.empty() ? SPOT_FILE : strPicture, "not found");
        }
    return "";
}

std::string CheckFonts()
{
    // Asking for a face at size 16 is a trial load.
    for (const char* pszFont : {CCustomUI::s_pszFontFile, CCustomUI::s_pszFontFileSecondary})
        if (!eng::context().fonts().face(pszFont, 16)) return Broken(pszFont, "not a usable font");
    std::vector<uint8_t> bytes;
    std::string strWhy;
    std::string strPath = eng::context().files().fullPathFor(SCORE_FONT_FILE);
    // The score font may lie directly on a search path or in a fonts folder under one; the second
    // place is tried only when the first lookup finds nothing.
    if (strPath.empty()) strPath = eng::context().files().fullPathFor(std::string("fonts/") + SCORE_FONT_FILE);
    if (!ReadAsset(strPath, bytes, strWhy)) return Broken(SCORE_FONT_FILE, strWhy);
    eng::BitmapFont font;
    if (!font.parseText(std::string(bytes.begin(), bytes.end()))) return Broken(SCORE_FONT_FILE, "malformed");
    // Page names in the font file are relative to it, so a font at "fonts/a.fnt" with page "a.png"
    // is checked as "fonts/a.png".
    for (const std::string& strPage : font.pageFiles())
        if (!DecodeTexture(DirectoryOf(strPath) + strPage, strWhy)) return Broken(strPage, strWhy);
    return "";
}

}  // namespace

std::string FindBrokenRequiredAsset(const std::function<void()>& meanwhile)
{
    eng::TextureKey key {};
    // Each later step runs only while strBroken is empty, so the first failure is kept and the
    // steps that need the key are skipped when there is none.
    std::string strBroken = CheckConfiguration(key);
    if (strBroken.empty()) strBroken = CheckSheets(key, meanwhile);
    if (strBroken.empty()) strBroken = CheckSpotCatalogue();
    if (strBroken.empty()) strBroken = CheckFonts();
    if (strBroken.empty()) {
        std::string strWhy;
        if (!DecodeTexture(eng::context().files().fullPathFor(LINE_TEXTURE_FILE), strWhy))
            strBroken = Broken(LINE_TEXTURE_FILE, strWhy);
    }
    return strBroken;
}
