#include "character/CharacterData.h"
#include "base/LayoutMetrics.h"
#include "base/GameContext.h"
#include "engine/base/Context.h"
#include "engine/core/Display.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"

// Indexed by EBASECHAR_BONE. Left and right are swapped between enumerator and name:
// EBASECHAR_BONE_RIGHT_LEG (0) is the bone "left leg". Code that needs a bone should go through
// this array instead of writing the name out.
const char* const EBASECHAR_BONE_NAME_ARR[EBASECHAR_BONE_COUNT] = {
    EBASECHAR_BONE_NAME_RIGHT_LEG, EBASECHAR_BONE_NAME_RIGHT_HAND, EBASECHAR_BONE_NAME_MAIN_BODY,
    EBASECHAR_BONE_NAME_LEFT_LEG,  EBASECHAR_BONE_NAME_INNER_BODY, EBASECHAR_BONE_NAME_HEAD_CHUNK,
    EBASECHAR_BONE_NAME_LEFT_HAND,
};

// The position is the motion number, which is also the index the character's animation is played
// by, so the order has to match the enumeration and the armature data.
const char* const EBASECHAR_MOTION_NAME_ARR[EBASECHAR_MOTION_COUNT] = {
    EBASECHAR_MOTION_NAME_IDLE,
    EBASECHAR_MOTION_NAME_WALK,
    EBASECHAR_MOTION_NAME_RUN,
    EBASECHAR_MOTION_NAME_HUNGRY_WALK,
    EBASECHAR_MOTION_NAME_SIT,
    EBASECHAR_MOTION_NAME_SIT_TO_SLEEP,
    EBASECHAR_MOTION_NAME_SLEEP,
    EBASECHAR_MOTION_NAME_SLEEP_TO_SIT,
    EBASECHAR_MOTION_NAME_JUMP,
    EBASECHAR_MOTION_NAME_HUG,
    EBASECHAR_MOTION_NAME_HAPPYLAUGH,
    EBASECHAR_MOTION_NAME_SING,
    EBASECHAR_MOTION_NAME_GREET,
    EBASECHAR_MOTION_NAME_FIGHT,
    EBASECHAR_MOTION_NAME_KISS,
    EBASECHAR_MOTION_NAME_SCRUB,
    EBASECHAR_MOTION_NAME_PICKUP,
    EBASECHAR_MOTION_NAME_EAT,
    EBASECHAR_MOTION_NAME_EAT_TO_PICKUP,
    EBASECHAR_MOTION_NAME_FISHING_CAST,
    EBASECHAR_MOTION_NAME_FISHING_IDLE,
    EBASECHAR_MOTION_NAME_FISHING_STRUGGLE,
    EBASECHAR_MOTION_NAME_FISHING_STRUGGLE_TO_VICTORY,
    EBASECHAR_MOTION_NAME_FISHING_VICTORY_LOOP,
    EBASECHAR_MOTION_NAME_FISHING_VICTORY_TO_IDLE,
    EBASECHAR_MOTION_NAME_EMOJI_DUH,
    EBASECHAR_MOTION_NAME_EMOJI_QUESTION,
    EBASECHAR_MOTION_NAME_EMOJI_DIZZY,
    EBASECHAR_MOTION_NAME_EMOJI_FART,
    EBASECHAR_MOTION_NAME_EMOJI_FLOWER,
    EBASECHAR_MOTION_NAME_EMOJI_SHOCK,
    EBASECHAR_MOTION_NAME_EMOJI_GIB,
    EBASECHAR_MOTION_NAME_EMOJI_SPARK,
    EBASECHAR_MOTION_NAME_EMOJI_SWEAT,
    EBASECHAR_MOTION_NAME_STAND_TO_SIT,
    EBASECHAR_MOTION_NAME_SIT_TO_STAND,
    EBASECHAR_MOTION_NAME_HOP_DANCE,
    EBASECHAR_MOTION_NAME_FLIP_360,
    EBASECHAR_MOTION_NAME_SEMI_FLIP,
    EBASECHAR_MOTION_NAME_IDLE_TO_BATH,
    EBASECHAR_MOTION_NAME_BATH,
    EBASECHAR_MOTION_NAME_BATH_TO_IDLE,
    EBASECHAR_MOTION_NAME_STAND,
};

// Indexed by EEMOJI_TYPE. The names of STRUGGLE and SWEAT differ only in the space at the end, so
// trimming them would make both select the same effect.
const char* const EMOJI_NAME_ARR[EEMOJI_TYPE_COUNT] = {
    EMOJI_NAME_DUH,      EMOJI_NAME_FART,  EMOJI_NAME_GIBBERISH, EMOJI_NAME_LAUGH,    EMOJI_NAME_LOVE,
    EMOJI_NAME_SHOCK,    EMOJI_NAME_SING,  EMOJI_NAME_SLEEP,     EMOJI_NAME_SPARK,    EMOJI_NAME_STAR,
    EMOJI_NAME_STRUGGLE, EMOJI_NAME_SWEAT, EMOJI_NAME_QUESTION,  EMOJI_NAME_DIZZY,    EMOJI_NAME_FLOWERS,
};

namespace {

// 255 lies outside the emoji range 0 to 14, because 0 is a real emoji; callers compare with it
// before they use the number.
constexpr int NO_EMOJI = EEMOJI_TYPE_NONE;

// The mood's first number runs from 3 to 9 and its second from 12 to 19. Motion 6 (sleep) has {7,
// {5, 15}}: emoji 7, with head parts 5 and 15 shown.
struct SMotionRow {
    int eEmoji;
    SCharacterMood mood;
};

// Emoji and mood pair of each motion, in motion order.
constexpr SMotionRow kMotionRows[EBASECHAR_MOTION_COUNT] = {
    {NO_EMOJI, {3, 12}}, {NO_EMOJI, {3, 12}}, {NO_EMOJI, {3, 12}}, {NO_EMOJI, {4, 13}},  // 0-3
    {NO_EMOJI, {3, 12}}, {NO_EMOJI, {3, 15}}, {7, {5, 15}},        {NO_EMOJI, {4, 12}},  // 4-7
    {NO_EMOJI, {5, 15}}, {NO_EMOJI, {5, 15}}, {3, {6, 15}},        {6, {6, 15}},         // 8-11
    {NO_EMOJI, {6, 15}}, {NO_EMOJI, {4, 13}}, {4, {5, 14}},        {NO_EMOJI, {6, 15}},  // 12-15
    {NO_EMOJI, {3, 12}}, {NO_EMOJI, {6, 15}}, {NO_EMOJI, {6, 15}}, {NO_EMOJI, {3, 12}},  // 16-19
    {NO_EMOJI, {3, 12}}, {10, {4, 13}},       {NO_EMOJI, {3, 12}}, {9, {6, 15}},         // 20-23
    {NO_EMOJI, {3, 12}}, {0, {8, 17}},        {12, {3, 13}},       {13, {9, 13}},        // 24-27
    {1, {5, 18}},        {14, {6, 15}},       {5, {7, 13}},        {2, {3, 17}},         // 28-31
    {8, {5, 19}},        {11, {3, 16}},       {NO_EMOJI, {3, 12}}, {NO_EMOJI, {3, 12}},  // 32-35
    {NO_EMOJI, {6, 15}}, {NO_EMOJI, {4, 13}}, {NO_EMOJI, {4, 13}}, {NO_EMOJI, {3, 12}},  // 36-39
    {NO_EMOJI, {6, 15}}, {NO_EMOJI, {3, 12}}, {NO_EMOJI, {3, 12}},                       // 40-42
};

// Motion of each emoji, in emoji order.
constexpr int kEmojiMotions[EEMOJI_TYPE_COUNT] = {25, 28, 31, 10, 14, 30, 11, 6, 32, 23, 21, 33, 26, 27, 29};

// One predefined look. The arrays hold catalogue identifiers by slot, and 0 leaves a slot empty.
struct SLooksRow {
    CharacterHeadParts headParts;
    CharacterCostumes costumes;
    eng::Color3B skin;
};

// The row number is the look number. Look 0, for example, fills costume slots 1, 4, 5 and 7 with
// 3111, 2080, 1048 and 4100; as its slot 4 is taken, ApplyLooks leaves out the inner body.
constexpr SLooksRow kLooksRows[ENPC_LOOKS_ID_COUNT] = {
    {{132, 2, 135, 0, 11, 148, 88}, {0, 3111, 0, 0, 2080, 1048, 0, 4100, 0}, {241, 218, 176}},
    {{24, 98, 108, 0, 11, 70, 88}, {0, 0, 3121, 68, 0, 1050, 0, 0, 0}, {199, 126, 95}},
    {{29, 0, 139, 0, 0, 150, 146}, {0, 0, 0, 0, 2081, 0, 0, 0, 5029}, {199, 194, 218}},
    {{133, 2, 136, 141, 11, 61, 145}, {0, 0, 0, 0, 2079, 1049, 0, 0, 0}, {238, 197, 153}},
    {{26, 32, 137, 0, 143, 71, 91}, {3125, 3118, 0, 0, 2077, 0, 4104, 4105, 5026}, {236, 223, 210}},
    {{23, 37, 102, 45, 11, 128, 84}, {3113, 0, 0, 0, 2073, 0, 0, 4101, 0}, {255, 196, 94}},
    {{0, 38, 100, 51, 52, 127, 90}, {0, 3117, 0, 0, 2076, 0, 4103, 0, 5025}, {249, 232, 204}},
    {{0, 34, 134, 142, 57, 71, 84}, {3119, 3120, 0, 0, 2078, 0, 0, 4106, 5027}, {117, 200, 184}},
    {{1, 31, 121, 0, 144, 61, 0}, {3122, 0, 0, 69, 0, 1051, 4107, 4108, 5028}, {255, 198, 119}},
    {{0, 32, 138, 50, 55, 149, 147}, {0, 3115, 0, 0, 2074, 0, 4102, 0, 5023}, {201, 128, 97}},
    {{6000, 30, 3, 45, 11, 61, 83}, {3001, 3002, 0, 0, 2001, 0, 0, 4001, 0}, {253, 182, 73}},
    {{0, 33, 101, 0, 52, 63, 0}, {3094, 0, 0, 0, 2059, 1041, 0, 4088, 5016}, {235, 197, 159}},
    {{0, 0, 118, 0, 11, 12, 87}, {3116, 0, 0, 0, 2075, 0, 4032, 0, 5072}, {254, 189, 169}},
    {{0, 0, 134, 0, 143, 71, 0}, {3085, 0, 0, 0, 2052, 0, 0, 0, 5013}, {255, 224, 166}},
    {{0, 98, 109, 50, 125, 70, 20}, {3132, 0, 0, 73, 0, 1054, 4118, 4117, 0}, {241, 108, 79}},
    {{0, 36, 103, 140, 11, 63, 20}, {3006, 3007, 0, 4, 0, 1005, 0, 0, 0}, {186, 133, 217}},
    {{1, 2, 3, 45, 11, 12, 20}, {3005, 0, 0, 3, 0, 1004, 0, 0, 0}, {255, 184, 184}},
};
// The same head parts as look 16, though that look has a skin colour of its own.
constexpr CharacterHeadParts kDefaultHeadParts = {1, 2, 3, 45, 11, 12, 20};
// Equal to entry 11 of the palette, so GetSkinColorIndex finds it.
constexpr eng::Color3B kDefaultSkinColor = {242, 108, 79};

const eng::Color3B kSkinPalette[CCharacterData::SKIN_COLOR_NUM] = {
    {255, 163, 201}, {255, 133, 190}, {255, 184, 184}, {255, 163, 174}, {224, 117, 130}, {204, 82, 84},
    {255, 255, 166}, {255, 199, 120}, {255, 183, 59},  {255, 214, 66},  {255, 144, 0},   {242, 108, 79},
    {210, 232, 86},  {161, 220, 96},  {82, 141, 87},   {104, 217, 194}, {79, 193, 201},  {137, 216, 217},
    {87, 174, 255},  {122, 160, 214}, {222, 188, 232}, {187, 134, 217}, {209, 98, 161},  {163, 88, 146},
    {143, 122, 117}, {214, 198, 188}, {171, 96, 86},   {201, 128, 97},  {237, 197, 156}, {254, 242, 223},
};

// Filled by initEmoji.
int s_nEmojiOfMotion[EBASECHAR_MOTION_COUNT];
// These arrays belong to the file, not to the instance: they hold zeros until the first init and
// keep their contents through purgeInstance.
SCharacterMood s_moodOfMotion[EBASECHAR_MOTION_COUNT];
int s_nMotionOfEmoji[EEMOJI_TYPE_COUNT];

bool IsLook(int eLook) { return eLook >= ENPC_LOOKS_ID_FIRST && eLook <= ENPC_LOOKS_ID_LAST; }
// EBASECHAR_MOTION_COUNT (43), used as "no motion", also ends up as motion 0.
int MotionOrIdle(int eMotion) { return eMotion >= 0 && eMotion < EBASECHAR_MOTION_COUNT ? eMotion : 0; }
// EEMOJI_TYPE_NONE (255) becomes emoji 0 as well, so "no effect" has to be handled before calling
// a lookup that uses this.
int EmojiOrFirst(int eEmoji) { return eEmoji >= 0 && eEmoji < EEMOJI_TYPE_COUNT ? eEmoji : 0; }

}  // namespace

CCharacterData* CCharacterData::getInstance()
{
    return GameContext().m_cCharacterData.GetOrMake();
}

void CCharacterData::purgeInstance()
{
    GameContext().m_cCharacterData.Reset();
}

bool CCharacterData::init()
{
    eng::Display& display = eng::context().display();
    // The armature files are registered at factor 1. The factor belongs to the shared display, so
    // it has to be set back before anything else loads pictures.
    display.setContentScaleFactor(1.0f);
    eng::ArmatureDataManager& manager = eng::context().armatures();
    manager.addArmatureFileInfo("Character.pvr.ccz", "Character.plist", "Character.xml");
    manager.addArmatureFileInfo("Emoji.pvr.ccz", "Emoji.plist", "Emoji.xml");
    display.setContentScaleFactor(GLOBAL_CONTENT_SCALE_FACTOR);

    const eng::Files& files = eng::context().files();
    const std::string strCostumes = files.fullPathFor("costumes.plist");
    const std::string strHeadParts = files.fullPathFor("head_parts.plist");
    // A missing catalogue is not an error: the dictionary stays empty, every lookup in it returns
    // false, and init still returns true.
    m_dictCostumes = strCostumes.empty() ? eng::ValueDict() : files.readPlist(strCostumes);
    m_dictHeadParts = strHeadParts.empty() ? eng::ValueDict() : files.readPlist(strHeadParts);
    initEmoji();
    return true;
}

void CCharacterData::initEmoji()
{
    for (int eMotion = 0; eMotion < EBASECHAR_MOTION_COUNT; ++eMotion) {
        s_nEmojiOfMotion[eMotion] = kMotionRows[eMotion].eEmoji;
        s_moodOfMotion[eMotion] = kMotionRows[eMotion].mood;
    }
    // kEmojiMotions is the inverse of the emoji column of kMotionRows: motion 6 has emoji 7, and
    // entry 7 here is 6. A change in one table needs the matching change in the other.
    for (int eEmoji = 0; eEmoji < EEMOJI_TYPE_COUNT; ++eEmoji) {
        s_nMotionOfEmoji[eEmoji] = kEmojiMotions[eEmoji];
    }
    // Has to come after the first loop, whose s_nEmojiOfMotion values it stores under the motion
    // names.
    for (int eMotion = 0; eMotion < EBASECHAR_MOTION_COUNT; ++eMotion) {
        m_mapEmojiOfMotionName[EBASECHAR_MOTION_NAME_ARR[eMotion]] = s_nEmojiOfMotion[eMotion];
        m_mapMotionOfMotionName[EBASECHAR_MOTION_NAME_ARR[eMotion]] = eMotion;
    }
}

// The plist keys are decimal text, so identifier 2080 is looked up as "2080".
bool CCharacterData::GetPieces(const eng::ValueDict& catalogue, int nId, eng::ValueList& out)
{
    const auto it = catalogue.find(std::to_string(nId));
    if (it == catalogue.end()) {
        return false;
    }
    out = it->second.asList();
    return true;
}

bool CCharacterData::GetCostumeVector(int nCostumeId, eng::ValueList& out) const
{
    return GetPieces(m_dictCostumes, nCostumeId, out);
}

bool CCharacterData::GetHeadPartVector(int nHeadPartId, eng::ValueList& out) const
{
    return GetPieces(m_dictHeadParts, nHeadPartId, out);
}

std::string CCharacterData::GetNameOfEmoji(int eEmoji) const { return EMOJI_NAME_ARR[EmojiOrFirst(eEmoji)]; }

int CCharacterData::GetMotionFromEmoji(int eEmoji) const { return s_nMotionOfEmoji[EmojiOrFirst(eEmoji)]; }

int CCharacterData::GetEmojiFromMotion(int eMotion) const { return s_nEmojiOfMotion[MotionOrIdle(eMotion)]; }

SCharacterMood CCharacterData::GetMoodFromMotion(int eMotion) const { return s_moodOfMotion[MotionOrIdle(eMotion)]; }

// operator[] inserts unknown names, which is why the name lookups are not const. The 0 they give
// cannot be told from a real answer: it is the emoji of "=_=" and the motion number of "idle".
int CCharacterData::GetEmojiFromMotionName(const std::string& strName) { return m_mapEmojiOfMotionName[strName]; }

int CCharacterData::GetMotionIndexFromMotionName(const std::string& strName)
{
    return m_mapMotionOfMotionName[strName];
}

// Goes through the motion number, so an unknown name gets the mood of motion 0, {3, 12}.
SCharacterMood CCharacterData::GetMoodFromMotionName(const std::string& strName)
{
    return GetMoodFromMotion(GetMotionIndexFromMotionName(strName));
}

CharacterHeadParts CCharacterData::GetLooksHeadPartsData(int eLook) const
{
    return IsLook(eLook) ? kLooksRows[eLook].headParts : kDefaultHeadParts;
}

CharacterCostumes CCharacterData::GetLooksCostumeData(int eLook) const
{
    // The empty braces set all nine slots to 0, the value AppendCostume skips.
    return IsLook(eLook) ? kLooksRows[eLook].costumes : CharacterCostumes{};
}

eng::Color3B CCharacterData::GetLooksSkinColor(int eLook) const
{
    return IsLook(eLook) ? kLooksRows[eLook].skin : kDefaultSkinColor;
}

eng::Color3B CCharacterData::GetSkinColor(int nIndex) const
{
    // In C++ the remainder of a negative number is negative, hence the second step: -1 gives -1,
    // then 29, and stays 29, while 30 gives 0.
    return kSkinPalette[((nIndex % SKIN_COLOR_NUM) + SKIN_COLOR_NUM) % SKIN_COLOR_NUM];
}

// Only an exact match counts: {201, 128, 97} gives 27, but look 14's {241, 108, 79} is one off
// entry 11 and gives 30. Test for 30 before passing the result to GetSkinColor, which would wrap
// it to entry 0.
int CCharacterData::GetSkinColorIndex(const eng::Color3B& color) const
{
    for (int i = 0; i < SKIN_COLOR_NUM; ++i) {
        if (kSkinPalette[i] == color) {
            return i;
        }
    }
    return SKIN_COLOR_NUM;
}
