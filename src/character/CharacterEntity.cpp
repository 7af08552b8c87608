#include "character/CharacterEntity.h"
#include "base/LayoutMetrics.h"
#include "engine/base/Context.h"
#include "engine/core/Display.h"

#include "character/ArmatureExtension.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Stage.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"

namespace {

// Playback speed of the armature and the three kept effects; other effects copy the armature's
// current speed when they start.
constexpr float SPEED_SCALE = 0.5f;
constexpr uint8_t SILHOUETTE_OPACITY = 242;

// One step of a look's drawing order: a costume slot on a bone (EBASECHAR_BONE_COUNT: every
// piece), a bare bone, or the inner body, which shows only when costume slots 3 and 4 are empty.
enum EDRAW_STEP { DRAW_STEP_COSTUME, DRAW_STEP_BONE, DRAW_STEP_INNER_BODY };
// nSlot matters only for costume steps; the other kinds carry 0 there.
struct SDrawStep {
    EDRAW_STEP eKind;
    int nSlot;
    int nBone;
};

// Listed from back to front, since entries are drawn in list order and later ones cover earlier
// ones. The head bone comes last so that the face parts, appended next, lie on top of it.
constexpr SDrawStep kBehindHeadParts[] = {
    {DRAW_STEP_COSTUME, 2, EBASECHAR_BONE_HEAD_CHUNK},  {DRAW_STEP_COSTUME, 8, EBASECHAR_BONE_HEAD_CHUNK},
    {DRAW_STEP_COSTUME, 4, EBASECHAR_BONE_MAIN_BODY},   {DRAW_STEP_BONE, 0, EBASECHAR_BONE_RIGHT_LEG},
    {DRAW_STEP_BONE, 0, EBASECHAR_BONE_RIGHT_HAND},     {DRAW_STEP_BONE, 0, EBASECHAR_BONE_LEFT_LEG},
    {DRAW_STEP_COSTUME, 5, EBASECHAR_BONE_LEFT_LEG},    {DRAW_STEP_COSTUME, 5, EBASECHAR_BONE_RIGHT_LEG},
    {DRAW_STEP_COSTUME, 4, EBASECHAR_BONE_LEFT_LEG},    {DRAW_STEP_COSTUME, 4, EBASECHAR_BONE_RIGHT_LEG},
    {DRAW_STEP_COSTUME, 6, EBASECHAR_BONE_COUNT},       {DRAW_STEP_COSTUME, 3, EBASECHAR_BONE_RIGHT_HAND},
    {DRAW_STEP_COSTUME, 4, EBASECHAR_BONE_RIGHT_HAND},  {DRAW_STEP_BONE, 0, EBASECHAR_BONE_MAIN_BODY},
    {DRAW_STEP_INNER_BODY, 0, EBASECHAR_BONE_INNER_BODY}, {DRAW_STEP_COSTUME, 5, EBASECHAR_BONE_INNER_BODY},
    {DRAW_STEP_COSTUME, 3, EBASECHAR_BONE_INNER_BODY},  {DRAW_STEP_COSTUME, 4, EBASECHAR_BONE_INNER_BODY},
    {DRAW_STEP_COSTUME, 1, EBASECHAR_BONE_MAIN_BODY},   {DRAW_STEP_BONE, 0, EBASECHAR_BONE_HEAD_CHUNK},
};

// Drawn after the face parts and so over them; the left hand and what it wears or holds therefore
// pass in front of the head.
constexpr SDrawStep kInFrontOfHeadParts[] = {
    {DRAW_STEP_COSTUME, 8, EBASECHAR_BONE_HEAD_CHUNK}, {DRAW_STEP_COSTUME, 0, EBASECHAR_BONE_HEAD_CHUNK},
    {DRAW_STEP_COSTUME, 1, EBASECHAR_BONE_HEAD_CHUNK}, {DRAW_STEP_BONE, 0, EBASECHAR_BONE_LEFT_HAND},
    {DRAW_STEP_COSTUME, 3, EBASECHAR_BONE_LEFT_HAND},  {DRAW_STEP_COSTUME, 4, EBASECHAR_BONE_LEFT_HAND},
    {DRAW_STEP_COSTUME, 2, EBASECHAR_BONE_HEAD_CHUNK}, {DRAW_STEP_COSTUME, 7, EBASECHAR_BONE_RIGHT_HAND},
    {DRAW_STEP_COSTUME, 7, EBASECHAR_BONE_INNER_BODY}, {DRAW_STEP_COSTUME, 7, EBASECHAR_BONE_LEFT_HAND},
};

// Bones tinted with the skin colour; the inner body stays white.
constexpr int kSkinBones[] = {EBASECHAR_BONE_HEAD_CHUNK, EBASECHAR_BONE_MAIN_BODY,  EBASECHAR_BONE_LEFT_LEG,
                              EBASECHAR_BONE_RIGHT_LEG,  EBASECHAR_BONE_LEFT_HAND, EBASECHAR_BONE_RIGHT_HAND};

// Extra faces of the two mood groups. The look's own parts take tags 3 and 12, so with these the
// groups cover 3 to 9 and 12 to 19, the full range of the catalogue's mood table. A new mood
// number there needs an entry here too, or its group shows nothing.
constexpr int kFirstMoodVariants[] = {4, 5, 6, 7, 8, 9};
constexpr int kSecondMoodVariants[] = {13, 14, 15, 16, 17, 18, 19};

// Runs `make` with the engine's content scale factor at 1, as the armature data is drawn for it.
template <typename F>
auto AtUnitContentScale(F make)
{
    eng::Display& display = eng::context().display();
    display.setContentScaleFactor(1.0f);
    // The result is held so that the factor can be restored before returning. It goes back to the
    // constant, not to the value found on entry, so nesting these calls would end the outer one's
    // unit scale early.
    auto result = make();
    display.setContentScaleFactor(GLOBAL_CONTENT_SCALE_FACTOR);
    return result;
}

// A piece picture: a frame of a loaded sheet, else an image file; null (the caches log the one
// line) when neither exists.
eng::Sprite* CreatePieceSprite(const std::string& strFile)
{
    // Loaded sheets are asked first, so a frame wins over an image file of the same name.
    if (eng::context().frames().hasFrame(strFile)) {
        return eng::Sprite::createWithFrameName(strFile);
    }
    eng::Sprite* pcSprite = eng::Sprite::create(strFile);
    // A sprite whose image could not be loaded has no texture and is turned into null, which
    // callers take as "skip this piece".
    return pcSprite->texture() ? pcSprite : nullptr;
}

// A missing key counts as 0, so a piece may leave out its offset, flip, rotation or skin flag;
// without "attach" it belongs to bone 0.
int PieceInt(const eng::ValueDict& piece, const char* pszKey)
{
    const auto it = piece.find(pszKey);
    return it == piece.end() ? 0 : it->second.asInt();
}

std::string PieceFile(const eng::ValueDict& piece)
{
    const auto it = piece.find("file");
    return it == piece.end() ? std::string() : it->second.asString();
}

}  // namespace

// Null when init fails, in which case the half-built entity is deleted here. Otherwise it is
// autoreleased, so the caller has to add it to a parent or retain it.
CCharacterEntity* CCharacterEntity::createEntity()
{
    auto* pcEntity = new CCharacterEntity();
    if (!pcEntity->init()) {
        delete pcEntity;
        return nullptr;
    }
    pcEntity->autorelease();
    return pcEntity;
}

bool CCharacterEntity::init()
{
    m_pcArmature = AtUnitContentScale([] { return CArmatureExtension::create(ARMATURE_NAME); });
    if (!m_pcArmature) {
        return false;
    }
    // Undoes the global factor for an armature built at factor 1. The sprites in the draw list are
    // given that factor as their own scale, so the two cancel out: with a factor of 2, 0.5 times 2
    // is 1.
    m_pcArmature->setScale(1.0f / GLOBAL_CONTENT_SCALE_FACTOR);
    m_pcArmature->animation().setSpeedScale(SPEED_SCALE);
    addChild(m_pcArmature, 0, TAG_ARMATURE);
    // The callback holds a plain pointer to this entity, so the armature must not go on playing
    // after the entity is gone.
    m_pcArmature->animation().setMovementEventCallback(
        [this](eng::Armature* pcArmature, eng::MovementEventType eType, const std::string& strMovement) {
            DCB_CharacterAnimationEvent(pcArmature, eType, strMovement);
        });
    // Frame events are received and ignored.
    m_pcArmature->animation().setFrameEventCallback([](eng::Armature*, const std::string&, int) {});

    // The two arrays run in parallel: each member receives the effect at the same position in
    // keptEmoji.
    eng::Armature** kept[] = {&m_pcLaughEffect, &m_pcSingEffect, &m_pcLoveEffect};
    const int keptEmoji[] = {EEMOJI_TYPE_LAUGH, EEMOJI_TYPE_SING, EEMOJI_TYPE_LOVE};
    for (int i = 0; i < 3; ++i) {
        eng::Armature* pcEffect = CreateEffect(keptEmoji[i], 1.0f / GLOBAL_CONTENT_SCALE_FACTOR);
        // One missing effect fails the whole init, so after a successful one the three pointers
        // are never null.
        if (!pcEffect) {
            return false;
        }
        pcEffect->setVisible(false);
        pcEffect->animation().setSpeedScale(SPEED_SCALE);
        // Order 2 puts kept effects above single-use ones (1) and the armature (0). The tag tells
        // StartMotion to hide them instead of removing them.
        addChild(pcEffect, 2, TAG_EMOJI_KEPT);
        *kept[i] = pcEffect;
    }
    return true;
}

// The horizontal scale is a parameter because it carries the facing: kept effects are made
// unflipped and turned later by SetFlip, single-use ones start with the current facing. The caller
// adds the effect to the entity and plays it; null means the effect could not be created.
eng::Armature* CCharacterEntity::CreateEffect(int eEmoji, float fScaleX)
{
    const std::string strName = CCharacterData::getInstance()->GetNameOfEmoji(eEmoji);
    eng::Armature* pcEffect = AtUnitContentScale([&] { return eng::Armature::create(strName); });
    if (pcEffect) {
        pcEffect->setScale(fScaleX, 1.0f / GLOBAL_CONTENT_SCALE_FACTOR);
        pcEffect->animation().setMovementEventCallback(
            [this](eng::Armature* pcArmature, eng::MovementEventType eType, const std::string& strMovement) {
                DCB_EmojiAnimationEvent(pcArmature, eType, strMovement);
            });
    }
    return pcEffect;
}

// The sign mirrors and the size undoes the global factor, so code that sets the horizontal scale
// must use this value and not a bare -1 or 1.
float CCharacterEntity::FacingScale() const
{
    return (m_bFlipped ? -1.0f : 1.0f) / GLOBAL_CONTENT_SCALE_FACTOR;
}

// ---- Looks ------------------------------------------------------------------------------------

void CCharacterEntity::SetLooks(int eLook)
{
    // A number outside 0 to 16 is not refused: the catalogue answers with its default head parts
    // and skin and no costumes.
    const CCharacterData* pcData = CCharacterData::getInstance();
    m_eLook = eLook;
    m_nHeadParts = pcData->GetLooksHeadPartsData(eLook);
    m_nCostumes = pcData->GetLooksCostumeData(eLook);
    m_colorSkin = pcData->GetLooksSkinColor(eLook);
    ApplyLooks();
}

void CCharacterEntity::SetLooks(const CharacterHeadParts& headParts, const CharacterCostumes& costumes,
                                const eng::Color3B& skin)
{
    // The parts are stored first because ApplyLooks and the append methods read them from the
    // members.
    m_nHeadParts = headParts;
    m_nCostumes = costumes;
    m_colorSkin = skin;
    ApplyLooks();
}

// Colours the armature's own bone displays only; sprites in the draw list have to be coloured
// separately. Bones the armature lacks are skipped.
void CCharacterEntity::TintBody(const eng::Color3B& skin, const eng::Color3B& inner, uint8_t opacity)
{
    for (int nBone : kSkinBones) {
        const int nIndex = m_pcArmature->boneIndex(EBASECHAR_BONE_NAME_ARR[nBone]);
        if (nIndex >= 0) {
            m_pcArmature->setBoneColor(nIndex, skin);
            m_pcArmature->setBoneOpacity(nIndex, opacity);
        }
    }
    const int nInner = m_pcArmature->boneIndex(EBASECHAR_BONE_NAME_INNER_BODY);
    if (nInner >= 0) {
        m_pcArmature->setBoneColor(nInner, inner);
        m_pcArmature->setBoneOpacity(nInner, opacity);
    }
}

// Rebuilds the whole draw list, in drawing order. The entries with tags 3 and 12 start visible, so
// the face is the look's own until the next motion sets a mood.
void CCharacterEntity::ApplyLooks()
{
    // The groups hold indices into the draw list, so both have to be emptied together; an old
    // index would switch an unrelated entry or point past the end.
    for (std::vector<int>& vecGroup : m_vecMoodGroups) {
        vecGroup.clear();
    }
    m_pcArmature->ClearCustomDrawList();
    TintBody(m_colorSkin, eng::Color3B::WHITE, 255);

    const auto appendSteps = [this](const auto& steps) {
        for (const SDrawStep& step : steps) {
            // Costume slots 3 and 4 take the place of the inner body; one of them being filled is
            // enough to leave it out.
            const bool bInnerShown = m_nCostumes[3] == 0 && m_nCostumes[4] == 0;
            if (step.eKind == DRAW_STEP_COSTUME) {
                AppendCostume(step.nSlot, step.nBone);
            } else if (step.eKind == DRAW_STEP_BONE || bInnerShown) {
                // An entry without a node stands for the bone's own picture. With custom drawing
                // on, a bone that gets no such entry is not drawn.
                m_pcArmature->AppendCustomDraw(SArmatureCustomDraw(EBASECHAR_BONE_NAME_ARR[step.nBone], nullptr, 1.0f,
                                                                   0.0f, 0.0f, false, 0.0f, true, -1,
                                                                   eng::Color3B::WHITE));
            }
        }
    };
    appendSteps(kBehindHeadParts);

    // Slot 6 is appended before slot 2 on purpose of order: the sequence of these calls decides
    // which face part covers which.
    AppendHeadPart(0, true, 0, EMOOD_GROUP_NONE);
    AppendHeadPart(1, true, 0, EMOOD_GROUP_NONE);
    AppendHeadPart(6, true, 0, EMOOD_GROUP_NONE);
    AppendHeadPart(2, true, 3, EMOOD_GROUP_FIRST);
    // The hidden variants follow their base part directly, so a change of mood swaps pictures
    // without changing the layer they are drawn in.
    for (int nVariant : kFirstMoodVariants) {
        AppendMood(nVariant, EMOOD_GROUP_FIRST);
    }
    AppendHeadPart(3, true, 0, EMOOD_GROUP_NONE);
    AppendHeadPart(4, true, 0, EMOOD_GROUP_NONE);
    AppendHeadPart(5, true, 12, EMOOD_GROUP_SECOND);
    for (int nVariant : kSecondMoodVariants) {
        AppendMood(nVariant, EMOOD_GROUP_SECOND);
    }

    appendSteps(kInFrontOfHeadParts);
    // ClearCustomDrawList switched this off; without turning it on again the armature would draw
    // its plain bones and ignore the list.
    m_pcArmature->SetCustomDrawEnabled(true);
}

// Adds those pieces of the slot's costume that sit on nBone, or all of them for
// EBASECHAR_BONE_COUNT. An empty slot or an identifier missing from the catalogue adds nothing.
void CCharacterEntity::AppendCostume(int eSlot, int nBone)
{
    eng::ValueList vecPieces;
    const int nId = m_nCostumes[static_cast<size_t>(eSlot)];
    if (nId == 0 || !CCharacterData::getInstance()->GetCostumeVector(nId, vecPieces)) {
        return;
    }
    for (const eng::Value& value : vecPieces) {
        const eng::ValueDict& piece = value.asDict();
        const int nAttach = PieceInt(piece, "attach");
        // Pieces of other bones are left for their own step: with slot 5 on the left leg (3), a
        // piece with attach 0 is passed over here and added by the right leg step that follows.
        if (nBone < EBASECHAR_BONE_COUNT && nAttach != nBone) {
            continue;
        }
        // Reached with a bad number only when every bone is asked for, as the test above already
        // requires a match with nBone. It protects the array access below.
        if (nAttach < 0 || nAttach >= EBASECHAR_BONE_COUNT) {
            eng::log("Costume %d has a piece on unknown bone %d", nId, nAttach);
            continue;
        }
        eng::Sprite* pcSprite = CreatePieceSprite(PieceFile(piece));
        if (!pcSprite) {
            continue;
        }
        // The offset is divided by the scale in the entry and multiplied by it again when drawn,
        // so x = 30, y = 12 puts the sprite's centre at (30, -12) from the display's centre
        // whatever the factor is.
        m_pcArmature->AppendCustomDraw(SArmatureCustomDraw(
            EBASECHAR_BONE_NAME_ARR[nAttach], pcSprite, GLOBAL_CONTENT_SCALE_FACTOR, float(PieceInt(piece, "x")),
            float(PieceInt(piece, "y")), false, 0.0f, true, -1, eng::Color3B::WHITE));
    }
}

void CCharacterEntity::AppendHeadPart(int eSlot, bool bVisible, int nTag, EMOOD_GROUP eGroup)
{
    const int nId = m_nHeadParts[static_cast<size_t>(eSlot)];
    if (nId != 0) {
        AppendPieces(nId, bVisible, nTag, eGroup);
    }
}

// The identifier doubles as the tag, which lets TriggerMood compare tags directly with the
// catalogue's mood numbers. Variants start hidden.
void CCharacterEntity::AppendMood(int nHeadPartId, EMOOD_GROUP eGroup)
{
    AppendPieces(nHeadPartId, false, nHeadPartId, eGroup);
}

void CCharacterEntity::AppendPieces(int nHeadPartId, bool bVisible, int nTag, EMOOD_GROUP eGroup)
{
    eng::ValueList vecPieces;
    if (!CCharacterData::getInstance()->GetHeadPartVector(nHeadPartId, vecPieces)) {
        return;
    }
    for (const eng::Value& value : vecPieces) {
        const eng::ValueDict& piece = value.asDict();
        eng::Sprite* pcSprite = CreatePieceSprite(PieceFile(piece));
        if (!pcSprite) {
            continue;
        }
        eng::Color3B color = eng::Color3B::WHITE;
        if (PieceInt(piece, "skinColor") != 0) {
            // The colour goes to the sprite and also into the entry, from which SetToWhite
            // restores it after a silhouette.
            color = m_colorSkin;
            pcSprite->setColor(color);
        }
        if (eGroup != EMOOD_GROUP_NONE) {
            // The count before appending is the index of the entry about to be added: with 25
            // entries present, the new one is number 25. Keep this before AppendCustomDraw and
            // after the missing-picture test, or the indices shift.
            m_vecMoodGroups[eGroup].push_back(m_pcArmature->GetCustomDrawCount());
        }
        m_pcArmature->AppendCustomDraw(SArmatureCustomDraw(
            EBASECHAR_BONE_NAME_HEAD_CHUNK, pcSprite, GLOBAL_CONTENT_SCALE_FACTOR, float(PieceInt(piece, "x")),
            float(PieceInt(piece, "y")), PieceInt(piece, "flip") != 0, float(PieceInt(piece, "rotate")), bVisible,
            nTag, color));
    }
}

// ---- Motions, effects and moods ---------------------------------------------------------------

void CCharacterEntity::PlayByMotion(int eMotion, bool bLoop)
{
    // Remembered so that the completion callback can start this motion again, also after an
    // interruption.
    m_eCurrentMotion = eMotion;
    m_bCurrentLoop = bLoop;
    StartMotion(eMotion, bLoop ? eng::ArmatureAnimation::kLoopForever : eng::ArmatureAnimation::kLoopFromData,
                bLoop, false);
}

// Plays a motion once over the current one. The remembered motion is left alone, so the completion
// callback goes back to it: greeting during a looping idle ends in idle, looping again.
void CCharacterEntity::InterruptMotion(int eMotion)
{
    StartMotion(eMotion, eng::ArmatureAnimation::kLoopFromData, false, true);
}

void CCharacterEntity::StartMotion(int eMotion, int nLoopSetting, bool bEmojiLoop, bool bRemoveEffectsAtOnce)
{
    // Works on a copy because removing a child changes the list being walked; the references keep
    // each child alive until the loop is done.
    const std::vector<eng::RefPtr<eng::Node>> vecChildren(children().begin(), children().end());
    for (const eng::RefPtr<eng::Node>& pcChild : vecChildren) {
        if (pcChild->tag() == TAG_EMOJI_ONCE) {
            if (bRemoveEffectsAtOnce) {
                pcChild->removeFromParent();
            } else {
                // Here the effect leaves when the action runs, not during this call.
                pcChild->runAction(eng::RemoveSelf::create());
            }
        } else if (pcChild->tag() == TAG_EMOJI_KEPT) {
            // Kept effects stay attached for reuse, so they are stopped and hidden. The cast
            // relies on this tag being given only to armatures.
            static_cast<eng::Armature*>(pcChild.get())->animation().stop();
            pcChild->setVisible(false);
        }
    }
    m_pcArmature->animation().play(eMotion, eng::ArmatureAnimation::kBlendFromData, nLoopSetting);
    // The new effect is started after the loop above, which would otherwise clear it away with the
    // old ones.
    const int eEmoji = CCharacterData::getInstance()->GetEmojiFromMotion(eMotion);
    if (eEmoji != EEMOJI_TYPE_NONE) {
        TriggerEmoji(eEmoji, bEmojiLoop);
    }
    TriggerMood(eMotion);
}

// Laugh, sing and love reuse the armatures made in init; any other emoji gets a new one each time,
// which removes itself when its animation completes.
void CCharacterEntity::TriggerEmoji(int eEmoji, bool bLoop)
{
    const int nLoopSetting = bLoop ? eng::ArmatureAnimation::kLoopForever : eng::ArmatureAnimation::kLoopFromData;
    eng::Armature* pcKept = eEmoji == EEMOJI_TYPE_LAUGH  ? m_pcLaughEffect
                            : eEmoji == EEMOJI_TYPE_SING ? m_pcSingEffect
                            : eEmoji == EEMOJI_TYPE_LOVE ? m_pcLoveEffect
                                                         : nullptr;
    if (pcKept) {
        pcKept->animation().play(0, eng::ArmatureAnimation::kBlendFromData, nLoopSetting);
        pcKept->setVisible(true);
        return;
    }
    eng::Armature* pcEffect = CreateEffect(eEmoji, FacingScale());
    if (!pcEffect) {
        return;
    }
    pcEffect->animation().setSpeedScale(m_pcArmature->animation().speedScale());
    pcEffect->animation().play(0, eng::ArmatureAnimation::kBlendFromData, nLoopSetting);
    addChild(pcEffect, 1, TAG_EMOJI_ONCE);
}

// In each group, shows the entries whose tag is the motion's mood number and hides the rest.
// Motion 27 has {9, 13}: the first group shows only tag 9, the second only tag 13. All pieces of
// one head part share a tag and so switch together.
void CCharacterEntity::TriggerMood(int eMotion)
{
    const SCharacterMood mood = CCharacterData::getInstance()->GetMoodFromMotion(eMotion);
    const int nShown[2] = {mood.nFirst, mood.nSecond};
    for (int eGroup = 0; eGroup < 2; ++eGroup) {
        for (int nIndex : m_vecMoodGroups[eGroup]) {
            SArmatureCustomDraw& entry = m_pcArmature->GetCustomDraw(nIndex);
            entry.m_bVisible = entry.m_nTag == nShown[eGroup];
        }
    }
}

void CCharacterEntity::DCB_CharacterAnimationEvent(eng::Armature*, eng::MovementEventType eType, const std::string&)
{
    // After an interruption without a motion of its own there is nothing to go back to.
    if (eType == eng::MovementEventType::Complete && m_eCurrentMotion < EBASECHAR_MOTION_COUNT) {
        // Passing the remembered values back leaves them unchanged, so a motion played without
        // looping is also started again when it completes.
        PlayByMotion(m_eCurrentMotion, m_bCurrentLoop);
    }
}

void CCharacterEntity::DCB_EmojiAnimationEvent(eng::Armature* pcArmature, eng::MovementEventType eType,
                                               const std::string&)
{
    // A kept effect must survive its own end, since its member pointer is used again; StartMotion
    // hides it.
    if (eType == eng::MovementEventType::Complete && pcArmature->tag() != TAG_EMOJI_KEPT) {
        pcArmature->removeFromParent();
    }
}

// ---- Facing, silhouette, opacity, pause -------------------------------------------------------

void CCharacterEntity::SetFlip(bool bFlipped)
{
    m_bFlipped = bFlipped;
    m_pcArmature->setScaleX(FacingScale());
    // Effects are children of the entity, not of the armature, so each has to be mirrored here.
    // The costume and face sprites need nothing, as they are drawn through the armature's
    // transform.
    for (eng::Node* pcChild : children()) {
        if (pcChild->tag() == TAG_EMOJI_ONCE || pcChild->tag() == TAG_EMOJI_KEPT) {
            pcChild->setScaleX(FacingScale());
        }
    }
}

// Darkens the bones and then every sprite, hidden mood variants included, so the figure stays
// black when the mood changes. A new call of ApplyLooks ends the silhouette, because it tints the
// bones again and makes new sprites.
void CCharacterEntity::SetToBlack()
{
    TintBody(eng::Color3B::BLACK, eng::Color3B::BLACK, SILHOUETTE_OPACITY);
    for (const SArmatureCustomDraw& entry : m_pcArmature->GetCustomDrawList()) {
        if (entry.m_pcNode) {
            entry.m_pcNode->setColor(eng::Color3B::BLACK);
            entry.m_pcNode->setOpacity(SILHOUETTE_OPACITY);
        }
    }
}

void CCharacterEntity::SetToWhite()
{
    TintBody(CCharacterData::getInstance()->GetLooksSkinColor(m_eLook), eng::Color3B::WHITE, 255);
    for (const SArmatureCustomDraw& entry : m_pcArmature->GetCustomDrawList()) {
        if (entry.m_pcNode) {
            // White, or the skin colour for pieces flagged with "skinColor", as stored when the
            // entry was appended.
            entry.m_pcNode->setColor(entry.m_color);
            entry.m_pcNode->setOpacity(255);
        }
    }
}

void CCharacterEntity::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    m_pcArmature->setOpacity(opacity);
    // The sprites are held by the draw list and not added as children, so they need the opacity
    // set one by one. Those made by a later ApplyLooks do not receive it, so it has to be set
    // again after a change of looks.
    for (const SArmatureCustomDraw& entry : m_pcArmature->GetCustomDrawList()) {
        if (entry.m_pcNode) {
            entry.m_pcNode->setOpacity(opacity);
        }
    }
}

// Pauses the entity and its direct children, which are the armature and the effects; the loop does
// not go deeper.
void CCharacterEntity::BroadcastPause()
{
    pause();
    for (eng::Node* pcChild : children()) {
        pcChild->pause();
    }
}

// Resumes every direct child, including one that was paused separately beforehand.
void CCharacterEntity::BroadcastResume()
{
    resume();
    for (eng::Node* pcChild : children()) {
        pcChild->resume();
    }
}
