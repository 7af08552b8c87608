// The character entity: the draw list a look builds, motions with their effects and moods, the
// replay on "complete", and what missing pictures or data do.
#include "character/CharacterFixture.h"
#include "engine/base/Context.h"

#include "character/ArmatureExtension.h"
#include "character/CharacterEntity.h"
#include "engine/armature/Armature.h"
#include "engine/runtime/Stage.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

using charactertest::CharacterTest;
using charactertest::CostumeFrame;
using charactertest::HeadFrame;
using charactertest::MoodFrame;

// One draw-list entry as the test sees it: bone, picture ("" for the bone's own display), tag, visible.
struct SEntry {
    std::string strBone;
    std::string strFrame;
    // Stays -1 in the expected bone and costume entries, which pass no tag, so a real entry
    // matches them only if it carries -1 too. Head parts and moods set it.
    int nTag = -1;
    bool bVisible = true;
    // Compares all four fields; both the whole-list checks and the std::find for the body rely on
    // it.
    bool operator==(const SEntry&) const = default;
};

// GoogleTest prints values through this operator, so a failed list comparison shows readable
// entries instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const SEntry& e)
{
    return out << "{" << e.strBone << ", " << e.strFrame << ", " << e.nTag << ", " << e.bVisible << "}";
}

// Searches backwards from a node to its picture: walks the names in the frame cache until one
// yields the frame the sprite holds. A null node, a node that is no sprite or a frame outside the
// cache gives "?", which stays distinct from the "" DrawList uses for a bone's own display.
std::string FrameNameOf(const eng::Node* pcNode)
{
    const auto* pcSprite = dynamic_cast<const eng::Sprite*>(pcNode);
    for (const std::string& strName : eng::context().frames().frameNames()) {
        if (pcSprite && pcSprite->spriteFrame() == eng::context().frames().frameByName(strName)) return strName;
    }
    return "?";
}

// Flattens the armature's draw list into comparable entries, keeping its order, since that order
// is what the tests check. An entry without a node stands for the bone's own display and gets an
// empty picture name.
std::vector<SEntry> DrawList(const CCharacterEntity& entity)
{
    std::vector<SEntry> vecEntries;
    for (const SArmatureCustomDraw& entry : entity.GetArmature()->GetCustomDrawList()) {
        vecEntries.push_back({entry.m_strBoneName, entry.m_pcNode ? FrameNameOf(entry.m_pcNode.get()) : "",
                              entry.m_nTag, entry.m_bVisible});
    }
    return vecEntries;
}

// A mood group holds indices into the custom draw list, not tags, so they are looked up in the
// list as it is now. The result keeps the group's order and leaves out hidden entries.
std::vector<int> VisibleTags(const CCharacterEntity& entity, EMOOD_GROUP eGroup)
{
    std::vector<int> vecTags;
    for (int nIndex : entity.GetMoodGroup(eGroup)) {
        const SArmatureCustomDraw& entry = entity.GetArmature()->GetCustomDrawList()[size_t(nIndex)];
        if (entry.m_bVisible) vecTags.push_back(entry.m_nTag);
    }
    return vecTags;
}

class CharacterEntityTest : public CharacterTest {
protected:
    // The base step comes first because it writes the pet files and starts the character data the
    // entity is built from. A failed assertion here makes GoogleTest skip the test body, so the
    // tests use m_pcEntity without checking it.
    void SetUp() override
    {
        CharacterTest::SetUp();
        m_pcEntity = CCharacterEntity::createEntity();
        ASSERT_TRUE(m_pcEntity);
    }
    // Null when no such effect is attached. Just after a replay two children can carry this tag,
    // the finished effect and the fresh one, so a test that needs the number counts the children
    // itself.
    eng::Node* OneShotEffect() const { return m_pcEntity->childByTag(CCharacterEntity::TAG_EMOJI_ONCE); }

    // Holds its own reference, so the entity survives being taken out of a scene and can be used
    // without any parent.
    eng::RefPtr<CCharacterEntity> m_pcEntity;
};

TEST_F(CharacterEntityTest, AFullLookDrawsInTheOrderOfItsSteps)
{
    m_pcEntity->SetLooks(CharacterTest::FullHeadParts(), CharacterTest::FullCostumes(), {200, 150, 100});
    // Builds the expected entry from slot and bone index: c(4, 2) is the picture "c4_2.png" on the
    // bone named at index 2.
    const auto c = [](int nSlot, int nBone) { return SEntry{EBASECHAR_BONE_NAME_ARR[nBone], CostumeFrame(nSlot, nBone)}; };
    const auto bone = [](const char* pszBone) { return SEntry{pszBone, ""}; };
    const auto head = [](int nSlot, int nTag) { return SEntry{"head", HeadFrame(nSlot), nTag}; };
    // A mood variant uses its identifier as its tag and starts hidden; only a triggered mood makes
    // one visible.
    const auto mood = [](int nId) { return SEntry{"head", MoodFrame(nId), nId, false}; };
    // The order is the drawing order, back to front. A piece may appear twice: c(2, 5) is both the
    // first entry and one of those in front of the head, so matching by picture alone would not be
    // enough.
    const std::vector<SEntry> vecExpected = {
        // behind the head parts
        c(2, 5), c(8, 5), c(4, 2), bone("left leg"), bone("Left hand"), bone("right leg"), c(5, 3), c(5, 0),
        c(4, 3), c(4, 0), c(6, 0), c(6, 6), c(3, 1), c(4, 1), bone("Body"), c(5, 4), c(3, 4), c(4, 4), c(1, 2),
        bone("head"),
        // head parts and the hidden mood variants
        head(0, 0), head(1, 0), head(6, 0), head(2, 3), mood(4), mood(5), mood(6), mood(7), mood(8), mood(9),
        head(3, 0), head(4, 0), head(5, 12), mood(13), mood(14), mood(15), mood(16), mood(17), mood(18), mood(19),
        // in front
        c(8, 5), c(0, 5), c(1, 5), bone("right hand"), c(3, 6), c(4, 6), c(2, 5), c(7, 1), c(7, 4), c(7, 6),
    };
    EXPECT_EQ(vecExpected, DrawList(*m_pcEntity));
    EXPECT_TRUE(m_pcEntity->GetArmature()->IsCustomDrawEnabled());
    // Positions in the list above, counted from 0: 20 entries up to the head bone, then three head
    // parts at 20 to 22, the slot-2 part at 23 and moods 4 to 9 at 24 to 29.
    EXPECT_EQ((std::vector<int>{23, 24, 25, 26, 27, 28, 29}), m_pcEntity->GetMoodGroup(EMOOD_GROUP_FIRST));
    // The slot-5 part with tag 12 and the seven variants 13 to 19.
    EXPECT_EQ(8u, m_pcEntity->GetMoodGroup(EMOOD_GROUP_SECOND).size());

    // Body bones wear the skin colour, the inner body stays white.
    CArmatureExtension* pcArmature = m_pcEntity->GetArmature();
    EXPECT_EQ((eng::Color3B{200, 150, 100}), pcArmature->boneColor(pcArmature->boneIndex("Left hand")));
    EXPECT_EQ(eng::Color3B::WHITE, pcArmature->boneColor(pcArmature->boneIndex("inner body")));

    // Without costumes in slots 3 and 4 the inner body is drawn right after the body.
    CharacterCostumes costumes = CharacterTest::FullCostumes();
    // A zero identifier leaves the slot empty.
    costumes[3] = costumes[4] = 0;
    m_pcEntity->SetLooks(CharacterTest::FullHeadParts(), costumes, {200, 150, 100});
    const std::vector<SEntry> vecList = DrawList(*m_pcEntity);
    const auto body = std::find(vecList.begin(), vecList.end(), bone("Body"));
    // Has to stop the test, because body + 1 below may not be formed from the end of the list.
    ASSERT_NE(vecList.end(), body);
    EXPECT_EQ(bone("inner body"), *(body + 1));
}

TEST_F(CharacterEntityTest, SparklyLoopsWithItsEffectAndMood)
{
    m_pcEntity->SetLooks(CharacterTest::FullHeadParts(), CharacterTest::FullCostumes(), {200, 150, 100});
    m_pcEntity->PlayByMotion(EBASECHAR_MOTION_EMOJI_SPARK, true);
    EXPECT_EQ(32, m_pcEntity->GetCurrentMotion());
    EXPECT_TRUE(m_pcEntity->IsCurrentLoop());
    eng::ArmatureAnimation& animation = m_pcEntity->GetArmature()->animation();
    EXPECT_EQ("Sparkly", animation.currentMovementName());
    EXPECT_TRUE(animation.isLooping());  // the data says once; the entity asked for a loop
    EXPECT_FLOAT_EQ(0.5f, animation.speedScale());
    auto* pcEffect = dynamic_cast<eng::Armature*>(OneShotEffect());
    ASSERT_TRUE(pcEffect);
    // The trailing space belongs to the effect's name; the lookup and this check need it exactly
    // so.
    EXPECT_EQ("EFX/RedFox_sparkly ", pcEffect->name());
    // The fixture writes every effect's movement with loop 0, so this loop comes from the request
    // as well.
    EXPECT_TRUE(pcEffect->animation().isLooping());
    EXPECT_EQ(1, pcEffect->localZOrder());
    // One mood picks one entry in each group: tag 5 out of 3 to 9 and tag 19 out of 12 to 19, with
    // the rest of both groups hidden.
    EXPECT_EQ((std::vector<int>{5}), VisibleTags(*m_pcEntity, EMOOD_GROUP_FIRST));
    EXPECT_EQ((std::vector<int>{19}), VisibleTags(*m_pcEntity, EMOOD_GROUP_SECOND));

    // Mood 3 / 12 bring back the look's own slot-2 and slot-5 parts.
    m_pcEntity->TriggerMood(EBASECHAR_MOTION_IDLE);
    EXPECT_EQ((std::vector<int>{3}), VisibleTags(*m_pcEntity, EMOOD_GROUP_FIRST));
    EXPECT_EQ((std::vector<int>{12}), VisibleTags(*m_pcEntity, EMOOD_GROUP_SECOND));

    // Without a slot-2 part there is no tag-3 entry, so mood 3 shows nothing of the first group.
    CharacterHeadParts heads = CharacterTest::FullHeadParts();
    heads[2] = 0;
    m_pcEntity->SetLooks(heads, CharacterTest::FullCostumes(), {200, 150, 100});
    m_pcEntity->TriggerMood(EBASECHAR_MOTION_IDLE);
    EXPECT_TRUE(VisibleTags(*m_pcEntity, EMOOD_GROUP_FIRST).empty());
}

// Needs a running scene, unlike most tests here, because one-shot effects are removed during an
// update and the stage step is what delivers it.
TEST_F(CharacterEntityTest, ANewMotionClearsTheEffectsOfTheLastOne)
{
    eng::Scene* pcScene = eng::Scene::create();
    pcScene->addChild(m_pcEntity.get());
    eng::context().stage().runWithScene(pcScene);
    eng::context().stage().step(1.0f / 60);

    m_pcEntity->PlayByMotion(EBASECHAR_MOTION_HAPPYLAUGH, true);  // the kept laugh effect
    // Found by tag and visibility together, since a kept effect stays a child while hidden.
    eng::Node* pcLaugh = nullptr;
    for (eng::Node* pcChild : m_pcEntity->children())
        if (pcChild->tag() == CCharacterEntity::TAG_EMOJI_KEPT && pcChild->isVisible()) pcLaugh = pcChild;
    ASSERT_TRUE(pcLaugh);
    EXPECT_EQ("EFX/RedFox_Laugh", static_cast<eng::Armature*>(pcLaugh)->name());
    EXPECT_FALSE(OneShotEffect());

    m_pcEntity->PlayByMotion(EBASECHAR_MOTION_EMOJI_DIZZY, false);
    // The kept effect is only hidden and stopped, not removed, which is why the pointer found
    // above may still be used here.
    EXPECT_FALSE(pcLaugh->isVisible());
    EXPECT_FALSE(static_cast<eng::Armature*>(pcLaugh)->animation().isPlaying());
    ASSERT_TRUE(OneShotEffect());

    m_pcEntity->PlayByMotion(EBASECHAR_MOTION_IDLE, true);
    EXPECT_TRUE(OneShotEffect());  // goes at the next update
    eng::context().stage().step(1.0f / 60);
    EXPECT_FALSE(OneShotEffect());
    // The stage still runs the scene, so the entity is detached from it before the test lets go of
    // its own reference.
    m_pcEntity->removeFromParent();
}

TEST_F(CharacterEntityTest, ANonLoopingMotionReplaysWhenItCompletes)
{
    m_pcEntity->SetLooks(3);
    m_pcEntity->PlayByMotion(EBASECHAR_MOTION_SLEEP, false);  // once by its data, with the Zzz effect
    eng::ArmatureAnimation& animation = m_pcEntity->GetArmature()->animation();
    EXPECT_FALSE(animation.isLooping());
    eng::Node* pcFirstZzz = OneShotEffect();
    ASSERT_TRUE(pcFirstZzz);
    // Two frames at 8 fps and half speed take half a second.
    m_pcEntity->GetArmature()->update(0.25f);
    EXPECT_TRUE(animation.isPlaying());
    m_pcEntity->GetArmature()->update(0.25f);
    EXPECT_TRUE(animation.isPlaying());  // replayed from the start
    EXPECT_FLOAT_EQ(0.0f, animation.currentFrame());
    EXPECT_EQ("sleep", animation.currentMovementName());
    EXPECT_EQ(6, m_pcEntity->GetCurrentMotion());
    int nZzz = 0;
    // Only the armature was updated, not the entity, so the finished effect has had no chance to
    // leave and both are counted.
    for (eng::Node* pcChild : m_pcEntity->children()) nZzz += pcChild->tag() == CCharacterEntity::TAG_EMOJI_ONCE;
    EXPECT_EQ(2, nZzz);  // the old one leaves at the next update, a fresh one started

    // An interruption plays once and hands back to the stored motion.
    m_pcEntity->PlayByMotion(EBASECHAR_MOTION_WALK, true);
    // Does not replace the stored motion: GetCurrentMotion still answers 1, the walk, while the
    // jump plays.
    m_pcEntity->InterruptMotion(EBASECHAR_MOTION_JUMP);
    EXPECT_EQ("jump", animation.currentMovementName());
    EXPECT_EQ(1, m_pcEntity->GetCurrentMotion());
    // The jump also has two frames at 8 fps, so half a second at half speed completes it in one
    // call.
    m_pcEntity->GetArmature()->update(0.5f);
    EXPECT_EQ("Walk", animation.currentMovementName());
    EXPECT_TRUE(animation.isLooping());
}

// Puts every look on one entity and compares it with a new entity that wore only the last. Parts
// left over from an earlier look would lengthen the draw list, and stale mood indices would differ
// from the fresh ones.
TEST_F(CharacterEntityTest, EveryLookInARowLeavesOnlyTheLast)
{
    for (int eLook = ENPC_LOOKS_ID_FIRST; eLook <= ENPC_LOOKS_ID_LAST; ++eLook) m_pcEntity->SetLooks(eLook);
    eng::RefPtr<CCharacterEntity> pcFresh(CCharacterEntity::createEntity());
    pcFresh->SetLooks(16);
    EXPECT_EQ(DrawList(*pcFresh), DrawList(*m_pcEntity));
    EXPECT_EQ(16, m_pcEntity->GetLooks());
    EXPECT_EQ(pcFresh->GetMoodGroup(EMOOD_GROUP_FIRST), m_pcEntity->GetMoodGroup(EMOOD_GROUP_FIRST));
}

TEST_F(CharacterEntityTest, SilhouetteOpacityAndFlipReachEveryPart)
{
    m_pcEntity->SetLooks(CharacterTest::FullHeadParts(), CharacterTest::FullCostumes(), {200, 150, 100});
    CArmatureExtension* pcArmature = m_pcEntity->GetArmature();
    // Refers into the draw list itself, so it is good only as long as the list is not rebuilt. The
    // first entry of a full look is the slot-2 costume picture "c2_5.png".
    const SArmatureCustomDraw& hat = pcArmature->GetCustomDrawList()[0];
    m_pcEntity->SetToBlack();
    // The inner body keeps white under a skin colour, so black here shows the silhouette reaches
    // bones the skin does not.
    EXPECT_EQ(eng::Color3B::BLACK, pcArmature->boneColor(pcArmature->boneIndex("inner body")));
    EXPECT_EQ(242, pcArmature->boneOpacity(pcArmature->boneIndex("head")));
    EXPECT_EQ(eng::Color3B::BLACK, hat.m_pcNode->color());
    m_pcEntity->SetToWhite();  // back to the stored look's skin: none stored, so the default row's
    EXPECT_EQ((eng::Color3B{242, 108, 79}), pcArmature->boneColor(pcArmature->boneIndex("head")));
    EXPECT_EQ(eng::Color3B::WHITE, hat.m_pcNode->color());
    EXPECT_EQ(255, hat.m_pcNode->opacity());

    m_pcEntity->setOpacity(100);
    EXPECT_EQ(100, pcArmature->opacity());
    EXPECT_EQ(100, hat.m_pcNode->opacity());

    // Started before the flip, so the check covers an effect that is already attached, not just
    // one created afterwards.
    m_pcEntity->PlayByMotion(EBASECHAR_MOTION_EMOJI_DIZZY, false);
    m_pcEntity->SetFlip(true);
    EXPECT_FLOAT_EQ(-1.0f, pcArmature->scaleX());
    EXPECT_FLOAT_EQ(-1.0f, OneShotEffect()->scaleX());
    m_pcEntity->SetFlip(false);
    EXPECT_FLOAT_EQ(1.0f, OneShotEffect()->scaleX());
}

TEST_F(CharacterEntityTest, MissingPicturesAndUnknownIdentifiersAddNothing)
{
    // Costume 100 has two pieces on bone 5: one names a picture absent from the sheet, the other a
    // real one. Piece() sets no "attach", so that key is added on the next line.
    eng::ValueDict dictCostumes{{"100", eng::ValueList{eng::ValueDict{{"file", "gone.png"}, {"attach", 5}},
                                                       charactertest::Piece(CostumeFrame(0, 5), 0, 0)}}};
    dictCostumes["100"].asList()[1].asDict()["attach"] = 5;
    WriteCatalogues(dictCostumes, {});
    // WriteCatalogues restarts the character data, so the entity made in SetUp is replaced by one
    // built on the new data.
    m_pcEntity = CCharacterEntity::createEntity();
    ASSERT_TRUE(m_pcEntity);
    CharacterCostumes costumes{};
    costumes[0] = 100;
    costumes[1] = 9999;  // not in the catalogue
    // Drops what the restart and the creation logged, so that the count below covers SetLooks
    // alone.
    m_log.clear();
    m_pcEntity->SetLooks(CharacterHeadParts{}, costumes, eng::Color3B::WHITE);
    EXPECT_EQ(1u, m_log.size());
    int nPictures = 0;
    for (const SEntry& entry : DrawList(*m_pcEntity)) nPictures += !entry.strFrame.empty();
    // The bones' own displays have an empty name and do not count. What remains is "c0_5.png",
    // which slot 0 draws once.
    EXPECT_EQ(1, nPictures);
}

TEST_F(CharacterEntityTest, AMalformedArmatureFileGivesNoEntity)
{
    // Neither the armature nor the root element is closed, so the file cannot be parsed.
    writeText("Character.xml", "<armatures version=\"1\"><armature name=\"RedFox_masterRENDER\"><bone/>");
    // Armatures already loaded by SetUp would otherwise still serve createEntity, and the broken
    // file would go unnoticed.
    eng::context().armatures().removeAll();
    CCharacterData::purgeInstance();
    m_log.clear();
    CCharacterData::getInstance()->init();
    EXPECT_FALSE(CCharacterEntity::createEntity());
    EXPECT_EQ(2u, m_log.size());  // the refused file, then the missing armature
}

}  // namespace
