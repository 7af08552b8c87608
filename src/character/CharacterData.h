#pragma once
// Catalogue of the pet characters: it registers the character and emoji armature data sets, reads
// the costume and head-part catalogues ("costumes.plist", "head_parts.plist": dictionaries from a
// decimal identifier to an array of piece dictionaries) and keeps the fixed tables tying motions to
// emoji effects and facial moods, the seventeen predefined looks and the skin palette. Main thread.

#include "engine/base/Color.h"
#include "engine/base/Value.h"

#include <array>
#include <map>
#include <string>

template <class T> class CGamePart;

// Bones of the character armature, by number; the names are those of the armature data.
enum EBASECHAR_BONE {
    EBASECHAR_BONE_RIGHT_LEG = 0,
    EBASECHAR_BONE_RIGHT_HAND = 1,
    EBASECHAR_BONE_MAIN_BODY = 2,
    EBASECHAR_BONE_LEFT_LEG = 3,
    EBASECHAR_BONE_INNER_BODY = 4,
    EBASECHAR_BONE_HEAD_CHUNK = 5,
    EBASECHAR_BONE_LEFT_HAND = 6,
    EBASECHAR_BONE_COUNT = 7,  // as a bone argument: every bone
};

#define EBASECHAR_BONE_NAME_RIGHT_LEG "left leg"
#define EBASECHAR_BONE_NAME_RIGHT_HAND "Left hand"
#define EBASECHAR_BONE_NAME_MAIN_BODY "Body"
#define EBASECHAR_BONE_NAME_LEFT_LEG "right leg"
#define EBASECHAR_BONE_NAME_INNER_BODY "inner body"
#define EBASECHAR_BONE_NAME_HEAD_CHUNK "head"
#define EBASECHAR_BONE_NAME_LEFT_HAND "right hand"
extern const char* const EBASECHAR_BONE_NAME_ARR[EBASECHAR_BONE_COUNT];

// Motions: the animations of the character armature, in its order.
enum EBASECHAR_MOTION {
    EBASECHAR_MOTION_IDLE = 0,
    EBASECHAR_MOTION_WALK,
    EBASECHAR_MOTION_RUN,
    EBASECHAR_MOTION_HUNGRY_WALK,
    EBASECHAR_MOTION_SIT,
    EBASECHAR_MOTION_SIT_TO_SLEEP,
    EBASECHAR_MOTION_SLEEP,
    EBASECHAR_MOTION_SLEEP_TO_SIT,
    EBASECHAR_MOTION_JUMP,
    EBASECHAR_MOTION_HUG,
    EBASECHAR_MOTION_HAPPYLAUGH,
    EBASECHAR_MOTION_SING,
    EBASECHAR_MOTION_GREET,
    EBASECHAR_MOTION_FIGHT,
    EBASECHAR_MOTION_KISS,
    EBASECHAR_MOTION_SCRUB,
    EBASECHAR_MOTION_PICKUP,
    EBASECHAR_MOTION_EAT,
    EBASECHAR_MOTION_EAT_TO_PICKUP,
    EBASECHAR_MOTION_FISHING_CAST,
    EBASECHAR_MOTION_FISHING_IDLE,
    EBASECHAR_MOTION_FISHING_STRUGGLE,
    EBASECHAR_MOTION_FISHING_STRUGGLE_TO_VICTORY,
    EBASECHAR_MOTION_FISHING_VICTORY_LOOP,
    EBASECHAR_MOTION_FISHING_VICTORY_TO_IDLE,
    EBASECHAR_MOTION_EMOJI_DUH,
    EBASECHAR_MOTION_EMOJI_QUESTION,
    EBASECHAR_MOTION_EMOJI_DIZZY,
    EBASECHAR_MOTION_EMOJI_FART,
    EBASECHAR_MOTION_EMOJI_FLOWER,
    EBASECHAR_MOTION_EMOJI_SHOCK,
    EBASECHAR_MOTION_EMOJI_GIB,
    EBASECHAR_MOTION_EMOJI_SPARK,
    EBASECHAR_MOTION_EMOJI_SWEAT,
    EBASECHAR_MOTION_STAND_TO_SIT,
    EBASECHAR_MOTION_SIT_TO_STAND,
    EBASECHAR_MOTION_HOP_DANCE,
    EBASECHAR_MOTION_FLIP_360,
    EBASECHAR_MOTION_SEMI_FLIP,
    EBASECHAR_MOTION_IDLE_TO_BATH,
    EBASECHAR_MOTION_BATH,
    EBASECHAR_MOTION_BATH_TO_IDLE,
    EBASECHAR_MOTION_STAND,
    EBASECHAR_MOTION_COUNT,  // 43: also "no motion"
};

#define EBASECHAR_MOTION_NAME_IDLE "idle"
#define EBASECHAR_MOTION_NAME_WALK "Walk"
#define EBASECHAR_MOTION_NAME_RUN "run"
#define EBASECHAR_MOTION_NAME_HUNGRY_WALK "hungrywalk"
#define EBASECHAR_MOTION_NAME_SIT "Sit"
#define EBASECHAR_MOTION_NAME_SIT_TO_SLEEP "Sit to sleep"
#define EBASECHAR_MOTION_NAME_SLEEP "sleep"
#define EBASECHAR_MOTION_NAME_SLEEP_TO_SIT "sleep to sit"
#define EBASECHAR_MOTION_NAME_JUMP "jump"
#define EBASECHAR_MOTION_NAME_HUG "hug"
#define EBASECHAR_MOTION_NAME_HAPPYLAUGH "happylaugh"
#define EBASECHAR_MOTION_NAME_SING "sing"
#define EBASECHAR_MOTION_NAME_GREET "greet"
#define EBASECHAR_MOTION_NAME_FIGHT "fight"
#define EBASECHAR_MOTION_NAME_KISS "Kiss"
#define EBASECHAR_MOTION_NAME_SCRUB "scrub"
#define EBASECHAR_MOTION_NAME_PICKUP "pickup"
#define EBASECHAR_MOTION_NAME_EAT "Eat"
#define EBASECHAR_MOTION_NAME_EAT_TO_PICKUP "eat to pickup"
#define EBASECHAR_MOTION_NAME_FISHING_CAST "cast"
#define EBASECHAR_MOTION_NAME_FISHING_IDLE "idlefish"
#define EBASECHAR_MOTION_NAME_FISHING_STRUGGLE "strugglefish"
#define EBASECHAR_MOTION_NAME_FISHING_STRUGGLE_TO_VICTORY "catchTOvictory"
#define EBASECHAR_MOTION_NAME_FISHING_VICTORY_LOOP "victory"
#define EBASECHAR_MOTION_NAME_FISHING_VICTORY_TO_IDLE "victory to def"
#define EBASECHAR_MOTION_NAME_EMOJI_DUH "=_="
#define EBASECHAR_MOTION_NAME_EMOJI_QUESTION "???"
#define EBASECHAR_MOTION_NAME_EMOJI_DIZZY "dizzy"
#define EBASECHAR_MOTION_NAME_EMOJI_FART "fart"
#define EBASECHAR_MOTION_NAME_EMOJI_FLOWER "flower"
#define EBASECHAR_MOTION_NAME_EMOJI_SHOCK "shock"
#define EBASECHAR_MOTION_NAME_EMOJI_GIB "gibberish"
#define EBASECHAR_MOTION_NAME_EMOJI_SPARK "Sparkly"
#define EBASECHAR_MOTION_NAME_EMOJI_SWEAT "sweat"
#define EBASECHAR_MOTION_NAME_STAND_TO_SIT "Stand to sit"
#define EBASECHAR_MOTION_NAME_SIT_TO_STAND "sit to stand"
#define EBASECHAR_MOTION_NAME_HOP_DANCE "HopDance"
#define EBASECHAR_MOTION_NAME_FLIP_360 "flip360"
#define EBASECHAR_MOTION_NAME_SEMI_FLIP "semiflip"
#define EBASECHAR_MOTION_NAME_IDLE_TO_BATH "idle to bath"
#define EBASECHAR_MOTION_NAME_BATH "bath"
#define EBASECHAR_MOTION_NAME_BATH_TO_IDLE "bath to idle"
#define EBASECHAR_MOTION_NAME_STAND "stand"
extern const char* const EBASECHAR_MOTION_NAME_ARR[EBASECHAR_MOTION_COUNT];

// Emoji effects: armatures of the emoji data set. Several names end in a space that belongs to them.
enum EEMOJI_TYPE {
    EEMOJI_TYPE_DUH = 0,
    EEMOJI_TYPE_FART,
    EEMOJI_TYPE_GIBBERISH,
    EEMOJI_TYPE_LAUGH,
    EEMOJI_TYPE_LOVE,
    EEMOJI_TYPE_SHOCK,
    EEMOJI_TYPE_SING,
    EEMOJI_TYPE_SLEEP,
    EEMOJI_TYPE_SPARK,
    EEMOJI_TYPE_STAR,
    EEMOJI_TYPE_STRUGGLE,
    EEMOJI_TYPE_SWEAT,
    EEMOJI_TYPE_QUESTION,
    EEMOJI_TYPE_DIZZY,
    EEMOJI_TYPE_FLOWERS,
    EEMOJI_TYPE_COUNT,
    EEMOJI_TYPE_NONE = 255,  // a motion without effect
};

#define EMOJI_NAME_DUH "EFX/RedFox_=_= "
#define EMOJI_NAME_FART "EFX/RedFox_fart"
#define EMOJI_NAME_GIBBERISH "EFX/RedFox_gibberish"
#define EMOJI_NAME_LAUGH "EFX/RedFox_Laugh"
#define EMOJI_NAME_LOVE "EFX/RedFox_Love"
#define EMOJI_NAME_SHOCK "EFX/RedFox_shock "
#define EMOJI_NAME_SING "EFX/RedFox_SING"
#define EMOJI_NAME_SLEEP "EFX/RedFox_Zzz"
#define EMOJI_NAME_SPARK "EFX/RedFox_sparkly "
#define EMOJI_NAME_STAR "EFX/RedFox_star"
#define EMOJI_NAME_STRUGGLE "EFX/RedFox_sweat "
#define EMOJI_NAME_SWEAT "EFX/RedFox_sweat"
#define EMOJI_NAME_QUESTION "EFX/RedFox_??? "
#define EMOJI_NAME_DIZZY "EFX/RedFox_dizzy"
#define EMOJI_NAME_FLOWERS "EFX/RedFox_flower"
extern const char* const EMOJI_NAME_ARR[EEMOJI_TYPE_COUNT];

// The predefined looks 0 to 16.
enum ENPC_LOOKS_ID {
    ENPC_LOOKS_ID_FIRST = 0,
    ENPC_LOOKS_ID_LAST = 16,
    ENPC_LOOKS_ID_COUNT = 17,  // also "no look"
};

// Head-part slots 0 to 6 and costume slots 0 to 8 of a look.
enum EBASECHAR_HEAD_PARTS { EBASECHAR_HEAD_PARTS_COUNT = 7 };
enum EBASECHAR_COSTUME_PARTS { EBASECHAR_COSTUME_PARTS_COUNT = 9 };

using CharacterHeadParts = std::array<int, EBASECHAR_HEAD_PARTS_COUNT>;
using CharacterCostumes = std::array<int, EBASECHAR_COSTUME_PARTS_COUNT>;

// The two mood tags of a motion: a head-part identifier shown in each mood group.
struct SCharacterMood {
    int nFirst;
    int nSecond;
    bool operator==(const SCharacterMood&) const = default;
};

class CCharacterData {
public:
    static constexpr int SKIN_COLOR_NUM = 30;

    static CCharacterData* getInstance();
    // Destroys the catalogue; the next getInstance makes a new, uninitialised one.
    static void purgeInstance();

    bool init();

    // False and `out` untouched when the identifier is not in the catalogue.
    bool GetCostumeVector(int nCostumeId, eng::ValueList& out) const;
    bool GetHeadPartVector(int nHeadPartId, eng::ValueList& out) const;

    std::string GetNameOfEmoji(int eEmoji) const;  // 15 and above: emoji 0
    int GetMotionFromEmoji(int eEmoji) const;      // 15 and above: emoji 0
    int GetEmojiFromMotion(int eMotion) const;     // 255 for none; above 42: motion 0
    SCharacterMood GetMoodFromMotion(int eMotion) const;  // above 42: motion 0
    // Name lookups; an unknown name is added with an empty value and yields 0.
    int GetEmojiFromMotionName(const std::string& strName);
    int GetMotionIndexFromMotionName(const std::string& strName);
    SCharacterMood GetMoodFromMotionName(const std::string& strName);

    // Rows of the looks table; a look outside 0 to 16 gives the default head parts and skin
    // colour and no costumes (all slots empty).
    CharacterHeadParts GetLooksHeadPartsData(int eLook) const;
    CharacterCostumes GetLooksCostumeData(int eLook) const;
    eng::Color3B GetLooksSkinColor(int eLook) const;

    int GetSkinColorNum() const { return SKIN_COLOR_NUM; }
    eng::Color3B GetSkinColor(int nIndex) const;        // index modulo 30
    int GetSkinColorIndex(const eng::Color3B& color) const;  // 30 when not in the palette

private:
    friend class CGamePart<CCharacterData>;
    CCharacterData() = default;
    void initEmoji();
    static bool GetPieces(const eng::ValueDict& catalogue, int nId, eng::ValueList& out);

    eng::ValueDict m_dictCostumes;
    eng::ValueDict m_dictHeadParts;
    std::map<std::string, int> m_mapEmojiOfMotionName;
    std::map<std::string, int> m_mapMotionOfMotionName;
};
