// The character catalogue: the fixed tables, their fallbacks for values out of range, the name
// dictionaries, the looks and the palette, and the costume and head-part catalogues.
#include "character/CharacterFixture.h"
#include "engine/base/Context.h"

#include <gtest/gtest.h>

namespace {

using charactertest::CharacterTest;

// Pins spellings and positions together, since the tables are read by index and the data is
// matched by exact name, uneven capitals included.
TEST_F(CharacterTest, NamesOfBonesMotionsAndEffectsAreTheDataNames)
{
    // The constant says right where the data says left; the string is the name the armature uses
    // at this index.
    EXPECT_STREQ("left leg", EBASECHAR_BONE_NAME_ARR[EBASECHAR_BONE_RIGHT_LEG]);
    EXPECT_STREQ("Left hand", EBASECHAR_BONE_NAME_ARR[1]);
    EXPECT_STREQ("right hand", EBASECHAR_BONE_NAME_ARR[6]);
    EXPECT_STREQ("idle", EBASECHAR_MOTION_NAME_ARR[0]);
    EXPECT_STREQ("catchTOvictory", EBASECHAR_MOTION_NAME_ARR[22]);
    EXPECT_STREQ("victory to def", EBASECHAR_MOTION_NAME_ARR[24]);
    EXPECT_STREQ("Sparkly", EBASECHAR_MOTION_NAME_ARR[32]);
    EXPECT_STREQ("stand", EBASECHAR_MOTION_NAME_ARR[42]);
    const CCharacterData* pcData = CCharacterData::getInstance();
    // Two effects differ only by a trailing space.
    EXPECT_EQ("EFX/RedFox_sweat ", pcData->GetNameOfEmoji(EEMOJI_TYPE_STRUGGLE));
    EXPECT_EQ("EFX/RedFox_sweat", pcData->GetNameOfEmoji(EEMOJI_TYPE_SWEAT));
    EXPECT_EQ("EFX/RedFox_=_= ", pcData->GetNameOfEmoji(0));
    EXPECT_EQ("EFX/RedFox_??? ", pcData->GetNameOfEmoji(12));
    // 15 is past the last effect and falls back to the name of effect 0.
    EXPECT_EQ("EFX/RedFox_=_= ", pcData->GetNameOfEmoji(15));
}

TEST_F(CharacterTest, MotionEmojiAndMoodTablesAgreeAndFallBack)
{
    CCharacterData* pcData = CCharacterData::getInstance();
    EXPECT_EQ(12, pcData->GetEmojiFromMotion(26));
    EXPECT_EQ(26, pcData->GetMotionFromEmoji(12));
    // Each motion with an effect must map back from that effect to itself, so no two motions can
    // share one. The count then shows that there are as many such motions as effects.
    int nWithEmoji = 0;
    for (int eMotion = 0; eMotion < EBASECHAR_MOTION_COUNT; ++eMotion) {
        const int eEmoji = pcData->GetEmojiFromMotion(eMotion);
        if (eEmoji == EEMOJI_TYPE_NONE) continue;
        ++nWithEmoji;
        EXPECT_EQ(eMotion, pcData->GetMotionFromEmoji(eEmoji)) << "motion " << eMotion;
    }
    EXPECT_EQ(EEMOJI_TYPE_COUNT, nWithEmoji);

    struct Mood {
        int eMotion;
        SCharacterMood mood;
    };
    // Motion 42 is the last; 43 and 200 are out of range and get {3, 12}, the same mood as motion
    // 0.
    const Mood moods[] = {{0, {3, 12}}, {5, {3, 15}}, {7, {4, 12}}, {14, {5, 14}}, {25, {8, 17}},
                          {28, {5, 18}}, {32, {5, 19}}, {33, {3, 16}}, {42, {3, 12}}, {43, {3, 12}}, {200, {3, 12}}};
    for (const Mood& m : moods) EXPECT_EQ(m.mood, pcData->GetMoodFromMotion(m.eMotion)) << m.eMotion;
    EXPECT_EQ(EEMOJI_TYPE_NONE, pcData->GetEmojiFromMotion(43));
    // An unknown effect gives motion 25, not 0.
    EXPECT_EQ(25, pcData->GetMotionFromEmoji(99));

    EXPECT_EQ(8, pcData->GetEmojiFromMotionName("Sparkly"));
    // A known motion without an effect gives 255, while an unknown name gives 0 below.
    EXPECT_EQ(255, pcData->GetEmojiFromMotionName("idle"));
    EXPECT_EQ(36, pcData->GetMotionIndexFromMotionName("HopDance"));
    EXPECT_EQ((SCharacterMood{9, 13}), pcData->GetMoodFromMotionName("dizzy"));
    EXPECT_EQ(0, pcData->GetEmojiFromMotionName("sparkly"));  // names are exact; unknown gives 0
    EXPECT_EQ(0, pcData->GetMotionIndexFromMotionName("moonwalk"));
    EXPECT_EQ((SCharacterMood{3, 12}), pcData->GetMoodFromMotionName("moonwalk"));
}

TEST_F(CharacterTest, LooksRowsAndTheSkinPalette)
{
    const CCharacterData* pcData = CCharacterData::getInstance();
    EXPECT_EQ((CharacterHeadParts{6000, 30, 3, 45, 11, 61, 83}), pcData->GetLooksHeadPartsData(10));
    EXPECT_EQ((CharacterCostumes{3125, 3118, 0, 0, 2077, 0, 4104, 4105, 5026}), pcData->GetLooksCostumeData(4));
    EXPECT_EQ((eng::Color3B{255, 184, 184}), pcData->GetLooksSkinColor(16));
    EXPECT_EQ((eng::Color3B{241, 218, 176}), pcData->GetLooksSkinColor(0));
    // Looks run from 0 to 16, so these are just below, just above and far above the range. The
    // fallback is a full set of head parts, no costume and a fixed skin colour.
    for (int eLook : {-1, 17, 40}) {
        EXPECT_EQ((CharacterHeadParts{1, 2, 3, 45, 11, 12, 20}), pcData->GetLooksHeadPartsData(eLook));
        EXPECT_EQ(CharacterCostumes{}, pcData->GetLooksCostumeData(eLook));
        EXPECT_EQ((eng::Color3B{242, 108, 79}), pcData->GetLooksSkinColor(eLook));
    }
    EXPECT_EQ(30, pcData->GetSkinColorNum());
    EXPECT_EQ((eng::Color3B{255, 163, 201}), pcData->GetSkinColor(0));
    // The palette's indices end at 29, so 31 shows the fallback colour.
    EXPECT_EQ((eng::Color3B{255, 133, 190}), pcData->GetSkinColor(31));
    EXPECT_EQ((eng::Color3B{254, 242, 223}), pcData->GetSkinColor(29));
    EXPECT_EQ(11, pcData->GetSkinColorIndex({242, 108, 79}));
    // A colour that is not in the palette gives 30, the palette's size and one past its last
    // index.
    EXPECT_EQ(30, pcData->GetSkinColorIndex({1, 2, 3}));
}

TEST_F(CharacterTest, CataloguesGiveCopiesOrNothing)
{
    const CCharacterData* pcData = CCharacterData::getInstance();
    // The single element is a marker: a failed lookup must leave it there, and a successful one
    // must replace it, giving 6 pieces and not 7.
    eng::ValueList vecPieces{eng::Value(7)};
    EXPECT_FALSE(pcData->GetCostumeVector(9999, vecPieces));
    EXPECT_EQ(1u, vecPieces.size());  // untouched
    ASSERT_TRUE(pcData->GetCostumeVector(104, vecPieces));
    ASSERT_EQ(6u, vecPieces.size());
    EXPECT_EQ(3, vecPieces[1].asDict().at("attach").asInt());
    ASSERT_TRUE(pcData->GetHeadPartVector(13, vecPieces));
    EXPECT_EQ("m13.png", vecPieces[0].asDict().at("file").asString());

    // A malformed catalogue reads as empty.
    writeText("costumes.plist", "<plist><dict><key>1</key>");
    // Emptied here so that the count at the end covers only the reload.
    m_log.clear();
    // Purging makes the next getInstance start afresh and read the broken file. The earlier pcData
    // must not be used after this, which is why each call below fetches the instance again.
    CCharacterData::purgeInstance();
    eng::context().armatures().removeAll();
    // A broken catalogue does not fail init: costume lookups find nothing, the head parts from
    // their own file still work, and exactly one message is logged.
    EXPECT_TRUE(CCharacterData::getInstance()->init());
    EXPECT_FALSE(CCharacterData::getInstance()->GetCostumeVector(104, vecPieces));
    EXPECT_TRUE(CCharacterData::getInstance()->GetHeadPartVector(200, vecPieces));
    EXPECT_EQ(1u, m_log.size());
}

}  // namespace
