// The shipped pet: bones and motions named as the game expects, every effect, every piece of every
// look and mood, all loading without a complaint and drawing in a few calls. Skipped while the
// asset folder has no pet.
#include "character/ArmatureExtension.h"
#include "engine/base/Context.h"
#include "character/CharacterData.h"
#include "character/CharacterEntity.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "support/GameUiSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(ShippedPetTest, EveryLookMotionAndEffectIsThere)
{
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(WP_ASSET_DIR) / "Character.xml"));
    std::vector<std::string> vecLog;
    eng::setLogSink([&](const std::string& strLine) { vecLog.push_back(strLine); });
    eng::context().armatures().removeAll();
    InstallGameUi(640.0f, 960.0f);
    CCharacterData* pcData = CCharacterData::getInstance();
    pcData->init();

    const eng::ArmatureData* pcFox = eng::context().armatures().armatureData(CCharacterEntity::ARMATURE_NAME);
    ASSERT_TRUE(pcFox);
    EXPECT_EQ(size_t(EBASECHAR_BONE_COUNT), pcFox->bones.size());
    for (const char* pszBone : EBASECHAR_BONE_NAME_ARR) EXPECT_GE(pcFox->boneIndex(pszBone), 0) << pszBone;
    ASSERT_EQ(size_t(EBASECHAR_MOTION_COUNT), pcFox->movements.size());
    for (int eMotion = 0; eMotion < EBASECHAR_MOTION_COUNT; ++eMotion)
        EXPECT_EQ(EBASECHAR_MOTION_NAME_ARR[eMotion], pcFox->movements[size_t(eMotion)].name);
    for (const char* pszEffect : EMOJI_NAME_ARR) {
        const eng::ArmatureData* pcEffect = eng::context().armatures().armatureData(pszEffect);
        ASSERT_TRUE(pcEffect) << "[" << pszEffect << "]";
        EXPECT_FALSE(pcEffect->movements.empty()) << pszEffect;
    }

    eng::ValueList vecPieces;
    for (int nMood : {4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19})
        EXPECT_TRUE(pcData->GetHeadPartVector(nMood, vecPieces)) << "mood " << nMood;
    eng::RefPtr<CCharacterEntity> pcEntity(CCharacterEntity::createEntity());
    ASSERT_TRUE(pcEntity);
    eng::NullRenderDevice device;
    eng::Renderer renderer(device);
    for (int eLook = ENPC_LOOKS_ID_FIRST; eLook <= ENPC_LOOKS_ID_LAST; ++eLook) {
        for (int nId : pcData->GetLooksHeadPartsData(eLook))
            EXPECT_TRUE(nId == 0 || pcData->GetHeadPartVector(nId, vecPieces)) << "look " << eLook << " head part " << nId;
        for (int nId : pcData->GetLooksCostumeData(eLook))
            EXPECT_TRUE(nId == 0 || pcData->GetCostumeVector(nId, vecPieces)) << "look " << eLook << " costume " << nId;
        pcEntity->SetLooks(eLook);
        pcEntity->PlayByMotion(EBASECHAR_MOTION_EMOJI_SPARK, true);
        renderer.beginFrame();
        pcEntity->visit(renderer, eng::Mat4::IDENTITY, 0);
        renderer.render(640, 960);
        EXPECT_LE(renderer.stats().drawCalls, 3u) << "look " << eLook;
    }
    EXPECT_TRUE(vecLog.empty()) << vecLog.front();
    eng::setLogSink(nullptr);
    pcEntity = nullptr;
    eng::context().armatures().removeAll();
}

// Every key of the shipped motions eases with sineInOut, 0.5 (1 - cos(pi t)): the idle motion's
// head rises 2.1 points from frame 0 to 48 and sinks back by 96, its body grows 2.5 % taller. The
// poses between the keys, worked out by hand from those keys and the bones' rest values.
TEST(ShippedPetTest, PosesBetweenEasedKeysFollowTheSineCurve)
{
    eng::context().armatures().removeAll();
    InstallGameUi(640.0f, 960.0f);
    CCharacterData::purgeInstance();
    CCharacterData::getInstance()->init();
    const eng::ArmatureData* pcFox = eng::context().armatures().armatureData(CCharacterEntity::ARMATURE_NAME);
    ASSERT_TRUE(pcFox);
    const eng::MovementData& idle = pcFox->movements[size_t(EBASECHAR_MOTION_IDLE)];
    ASSERT_EQ(idle.name, "idle");
    struct Row {
        const char* pszBone;
        float fFrame;
        bool bScaleY;  // else y
        float fExpected;
    };
    const Row rows[] = {
        {"head", 12.0f, false, 63.0f + 2.1f * 0.1464466f},  // a quarter of the way: eased 0.146
        {"head", 24.0f, false, 63.0f + 2.1f * 0.5f},  // half way
        {"head", 60.0f, false, 63.0f + 2.1f * (1.0f - 0.1464466f)},  // a quarter of the way back
        {"Body", 36.0f, true, 0.5714f * (1.0f + 0.025f * 0.8535534f)},  // three quarters: eased 0.854
    };
    for (const Row& row : rows) {
        const eng::BonePose pose = eng::samplePose(*pcFox, idle, pcFox->boneIndex(row.pszBone), row.fFrame);
        EXPECT_NEAR(row.bScaleY ? pose.transform.scaleY : pose.transform.y, row.fExpected, 1e-4f)
            << row.pszBone << " at frame " << row.fFrame;
    }
}

}  // namespace
