// A small pet written on the spot: the character armature with the seven bones and all the motions
// (8 fps, two frames each; "jump", "sleep" and "Sparkly" play once by their data, the rest loop),
// the fifteen emoji effects, and catalogues where costume 100 + s and head part 200 + s fill slot s
// with one small picture per piece, named after slot and bone ("c4_2.png": costume slot 4 on bone
// 2; "h3.png": head-part slot 3; "m13.png": mood variant 13); the identifiers of the predefined
// looks wear the pictures of their slots. Every picture is a frame of the character sheet.
#pragma once

#include "engine/armature/ArmatureFiles.h"
#include "engine/base/Context.h"

#include "character/CharacterData.h"
#include "engine/io/Files.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace charactertest {

// Bones each costume slot has pieces on, in catalogue order.
inline const std::map<int, std::vector<int>> kCostumePieces = {
    {0, {5}}, {1, {2, 5}}, {2, {5}}, {3, {1, 4, 6}}, {4, {2, 3, 0, 1, 4, 6}},
    {5, {3, 0, 4}}, {6, {0, 6}}, {7, {1, 4, 6}}, {8, {5}},
};
inline constexpr int kMoodVariants[] = {4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19};

inline std::string CostumeFrame(int nSlot, int nBone) { return "c" + std::to_string(nSlot) + "_" + std::to_string(nBone) + ".png"; }
inline std::string HeadFrame(int nSlot) { return "h" + std::to_string(nSlot) + ".png"; }
inline std::string MoodFrame(int nId) { return "m" + std::to_string(nId) + ".png"; }

inline std::string CharacterXml()
{
    std::string xml = "<armatures version=\"1\"><armature name=\"RedFox_masterRENDER\">";
    for (int nBone = 0; nBone < EBASECHAR_BONE_COUNT; ++nBone) {
        const std::string strName = EBASECHAR_BONE_NAME_ARR[nBone];
        const std::string strParent = nBone == EBASECHAR_BONE_MAIN_BODY ? "" : EBASECHAR_BONE_NAME_MAIN_BODY;
        const std::string strY = nBone == EBASECHAR_BONE_HEAD_CHUNK ? "20" : "0";
        xml += "<bone name=\"" + strName + "\" parent=\"" + strParent + "\" y=\"" + strY + "\" z=\"" +
               std::to_string(nBone) + "\"><display frame=\"fox_" + std::to_string(nBone) + ".png\"/></bone>";
    }
    for (int eMotion = 0; eMotion < EBASECHAR_MOTION_COUNT; ++eMotion) {
        const bool bOnce = eMotion == EBASECHAR_MOTION_JUMP || eMotion == EBASECHAR_MOTION_SLEEP ||
                           eMotion == EBASECHAR_MOTION_EMOJI_SPARK;
        xml += std::string("<movement name=\"") + EBASECHAR_MOTION_NAME_ARR[eMotion] +
               "\" fps=\"8\" duration=\"2\" loop=\"" + (bOnce ? "0" : "1") +
               "\"><track bone=\"head\"><key frame=\"0\"/><key frame=\"2\" y=\"2\"/></track></movement>";
    }
    return xml + "</armature></armatures>";
}

inline std::string EmojiXml()
{
    std::string xml = "<armatures version=\"1\">";
    for (int eEmoji = 0; eEmoji < EEMOJI_TYPE_COUNT; ++eEmoji) {
        xml += std::string("<armature name=\"") + EMOJI_NAME_ARR[eEmoji] + "\"><bone name=\"fx\" y=\"40\"><display frame=\"fx_" +
               std::to_string(eEmoji) + ".png\"/></bone><movement name=\"play\" fps=\"8\" duration=\"2\" loop=\"0\"/></armature>";
    }
    return xml + "</armatures>";
}

inline eng::ValueDict Piece(const std::string& strFile, int nX, int nY)
{
    return eng::ValueDict{{"file", strFile}, {"x", nX}, {"y", nY}};
}

inline void WriteCatalogues(const std::filesystem::path& dir, const eng::ValueDict& dictCostumes,
                            const eng::ValueDict& dictHeadParts)
{
    eng::context().files().writePlist(dictCostumes, (dir / "costumes.plist").string());
    eng::context().files().writePlist(dictHeadParts, (dir / "head_parts.plist").string());
}

// Writes both data sets and both catalogues into `dir`.
inline void WritePetFiles(const std::filesystem::path& dir)
{
    std::vector<armaturetest::FixtureFrame> vecCharacter, vecEmoji;
    for (int nBone = 0; nBone < EBASECHAR_BONE_COUNT; ++nBone) {
        vecCharacter.push_back({"fox_" + std::to_string(nBone) + ".png", 8, 8, uint8_t(30 * nBone), 90, 40});
    }
    eng::ValueDict dictCostumes, dictHeadParts;
    for (const auto& [nSlot, vecBones] : kCostumePieces) {
        eng::ValueList vecPieces;
        for (int nBone : vecBones) {
            vecCharacter.push_back({CostumeFrame(nSlot, nBone), 4, 2});
            eng::ValueDict piece = Piece(CostumeFrame(nSlot, nBone), 2, -2);
            piece["attach"] = nBone;
            vecPieces.push_back(piece);
        }
        dictCostumes[std::to_string(100 + nSlot)] = vecPieces;
        // The predefined looks wear the same pictures in their slots.
        for (int eLook = ENPC_LOOKS_ID_FIRST; eLook <= ENPC_LOOKS_ID_LAST; ++eLook) {
            const int nId = CCharacterData::getInstance()->GetLooksCostumeData(eLook)[size_t(nSlot)];
            if (nId != 0) dictCostumes.emplace(std::to_string(nId), vecPieces);
        }
    }
    for (int nSlot = 0; nSlot < EBASECHAR_HEAD_PARTS_COUNT; ++nSlot) {
        vecCharacter.push_back({HeadFrame(nSlot), 2, 2});
        dictHeadParts[std::to_string(200 + nSlot)] = eng::ValueList{Piece(HeadFrame(nSlot), 0, 0)};
    }
    for (int nId : kMoodVariants) {
        vecCharacter.push_back({MoodFrame(nId), 2, 2});
        dictHeadParts[std::to_string(nId)] = eng::ValueList{Piece(MoodFrame(nId), 0, 0)};
    }
    for (int eLook = ENPC_LOOKS_ID_FIRST; eLook <= ENPC_LOOKS_ID_LAST; ++eLook) {
        const CharacterHeadParts ids = CCharacterData::getInstance()->GetLooksHeadPartsData(eLook);
        for (int nSlot = 0; nSlot < EBASECHAR_HEAD_PARTS_COUNT; ++nSlot) {
            if (ids[size_t(nSlot)] != 0)
                dictHeadParts.emplace(std::to_string(ids[size_t(nSlot)]), eng::ValueList{Piece(HeadFrame(nSlot), 0, 0)});
        }
    }
    for (int eEmoji = 0; eEmoji < EEMOJI_TYPE_COUNT; ++eEmoji) {
        vecEmoji.push_back({"fx_" + std::to_string(eEmoji) + ".png", 4, 4});
    }
    armaturetest::WriteSheet(dir, "Character", vecCharacter, "Character.pvr.ccz");
    eng::context().files().writeText((dir / "Character.xml").string(), CharacterXml());
    armaturetest::WriteSheet(dir, "Emoji", vecEmoji, "Emoji.pvr.ccz");
    eng::context().files().writeText((dir / "Emoji.xml").string(), EmojiXml());
    WriteCatalogues(dir, dictCostumes, dictHeadParts);
}

}  // namespace charactertest
