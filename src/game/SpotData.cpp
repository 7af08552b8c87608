#include "game/SpotData.h"

#include "base/GameContext.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

const char* const ESPOT_NAME_ARR[ESPOT_TYPE_COUNT] = {ESPOT_NAME_REGULAR, ESPOT_NAME_IRREGULAR};

namespace {
const char* const SPOT_SHEET_FILE = "spot_sheet.plist";
}

CSpotData* CSpotData::getInstance()
{
    return GameContext().m_cSpotData.GetOrMake();
}

void CSpotData::purgeInstance()
{
    GameContext().m_cSpotData.Reset();
}

bool CSpotData::init()
{
    std::string strPath = eng::context().files().fullPathFor("spot.plist");
    eng::ValueDict dict;
    // A file that is not found leaves the dictionary empty, and CanFillABoard then refuses it, so
    // this case needs no branch of its own.
    if (!strPath.empty()) {
        dict = eng::context().files().readPlist(strPath);
    }
    return initWithDictionary(dict);
}

bool CSpotData::initWithDictionary(const eng::ValueDict& dict)
{
    m_dictSpots = dict;
    const bool bAccepted = CanFillABoard();
    if (!bAccepted) {
        m_dictSpots.clear();
    }
    // This runs after a refusal too: the emptied dictionary then clears the names left from an
    // earlier catalogue.
    ReadFileNames();
    return bAccepted;
}

bool CSpotData::CanFillABoard() const
{
    int nTotal = 0;
    for (int eType = 0; eType < ESPOT_TYPE_COUNT; ++eType) {
        if (GetEntryCount(eType) == 0) {
            eng::log("Spot catalogue refused: no \"%s\" pictures", ESPOT_NAME_ARR[eType]);
            return false;
        }
        nTotal += GetEntryCount(eType);
    }
    if (nTotal < MIN_DISTINCT_PICTURES) {
        eng::log("Spot catalogue refused: %d pictures, a board needs %d", nTotal, MIN_DISTINCT_PICTURES);
        return false;
    }
    return true;
}

void CSpotData::ReadFileNames()
{
    for (int eType = 0; eType < ESPOT_TYPE_COUNT; ++eType) {
        std::vector<std::string>& vecFiles = m_vecFiles[eType];
        vecFiles.clear();
        const eng::ValueList* pList = ListOf(eType);
        if (!pList) {
            continue;
        }
        for (const eng::Value& entry : *pList) {
            const eng::ValueDict& fields = entry.asDict();  // empty for an entry that is no dictionary
            const auto it = fields.find("file");
            // An entry without a file name still takes a place, as an empty string, so that a
            // given index means the same entry here and in the dictionary's list.
            vecFiles.push_back(it == fields.end() ? std::string() : it->second.asString());
        }
    }
}

// Applies the rule of CanFillABoard without its log lines; after a refusal it gives false because
// the dictionary was emptied.
bool CSpotData::IsPlayable() const
{
    return GetEntryCount(ESPOT_TYPE_REGULAR) > 0 && GetEntryCount(ESPOT_TYPE_IRREGULAR) > 0 &&
           GetEntryCount(ESPOT_TYPE_REGULAR) + GetEntryCount(ESPOT_TYPE_IRREGULAR) >= MIN_DISTINCT_PICTURES;
}

const eng::ValueList* CSpotData::ListOf(int eType) const
{
    if (eType < 0 || eType >= ESPOT_TYPE_COUNT) {
        return nullptr;
    }
    auto it = m_dictSpots.find(ESPOT_NAME_ARR[eType]);
    if (it == m_dictSpots.end() || it->second.type() != eng::Value::Type::List) {
        return nullptr;
    }
    // The pointer leads into m_dictSpots, so it must not be kept across another
    // initWithDictionary.
    return &it->second.asList();
}

int CSpotData::GetEntryCount(int eType) const
{
    const eng::ValueList* pList = ListOf(eType);
    return pList ? static_cast<int>(pList->size()) : 0;
}

// Copies the list; on failure out is left as it was.
bool CSpotData::GetValueVector(int eType, eng::ValueList& out) const
{
    const eng::ValueList* pList = ListOf(eType);
    if (!pList) {
        return false;
    }
    out = *pList;
    return true;
}

const std::string& CSpotData::GetTextureName(int eType, int nIndex) const
{
    // The function returns a reference, so a bad type or index needs a string that outlives the
    // call.
    static const std::string kNone;
    if (eType < 0 || eType >= ESPOT_TYPE_COUNT || nIndex < 0 || nIndex >= static_cast<int>(m_vecFiles[eType].size())) {
        return kNone;
    }
    return m_vecFiles[eType][nIndex];
}

void CSpotData::SetPicture(eng::Sprite& sprite, const std::string& strFile)
{
    eng::FrameCache& frames = eng::context().frames();
    if (!m_bSheetTried) {
        // The flag is set before the lookup, so a missing sheet is looked for once and not again
        // for each picture.
        m_bSheetTried = true;
        if (!eng::context().files().fullPathFor(SPOT_SHEET_FILE).empty()) {
            frames.addSpriteFramesWithFile(SPOT_SHEET_FILE);
        }
    }
    if (frames.hasFrame(strFile)) {
        sprite.setSpriteFrame(frames.frameByName(strFile));
    } else {
        sprite.setTexture(eng::context().textures().addImage(strFile));
    }
}
