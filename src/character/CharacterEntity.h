#pragma once
// One animated pet on screen: the character armature dressed with a look (costume pieces, head
// parts and skin colour through its custom draw list), playing motions with their emoji effect and
// facial mood. Children by tag: TAG_ARMATURE the body, TAG_EMOJI_ONCE a one-shot effect,
// TAG_EMOJI_KEPT the laugh, sing and love effects kept for the entity's lifetime. Main thread only.

#include "character/CharacterData.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

class CArmatureExtension;

namespace eng {
class Armature;
}

// Which mood group an appended head part joins.
enum EMOOD_GROUP {
    EMOOD_GROUP_NONE = -1,
    EMOOD_GROUP_FIRST = 0,   // head-part slot 2 and the variants 4 to 9
    EMOOD_GROUP_SECOND = 1,  // head-part slot 5 and the variants 13 to 19
};

class CCharacterEntity : public eng::Node {
public:
    static constexpr int TAG_ARMATURE = 0;
    static constexpr int TAG_EMOJI_ONCE = 1;
    static constexpr int TAG_EMOJI_KEPT = 2;
    static constexpr const char* ARMATURE_NAME = "RedFox_masterRENDER";

    // Null when the armatures cannot be made (missing or refused data).
    static CCharacterEntity* createEntity();
    bool init() override;

    void SetLooks(int eLook);
    void SetLooks(const CharacterHeadParts& headParts, const CharacterCostumes& costumes, const eng::Color3B& skin);
    void ApplyLooks();
    void AppendCostume(int eSlot, int nBone);
    void AppendHeadPart(int eSlot, bool bVisible, int nTag, EMOOD_GROUP eGroup);
    void AppendMood(int nHeadPartId, EMOOD_GROUP eGroup);

    void PlayByMotion(int eMotion, bool bLoop);
    void InterruptMotion(int eMotion);
    void TriggerEmoji(int eEmoji, bool bLoop);
    void TriggerMood(int eMotion);

    void SetFlip(bool bFlipped);
    void SetToBlack();
    void SetToWhite();
    void setOpacity(uint8_t opacity) override;
    void BroadcastPause();
    void BroadcastResume();

    CArmatureExtension* GetArmature() const { return m_pcArmature; }
    int GetCurrentMotion() const { return m_eCurrentMotion; }
    bool IsCurrentLoop() const { return m_bCurrentLoop; }
    int GetLooks() const { return m_eLook; }
    const std::vector<int>& GetMoodGroup(EMOOD_GROUP eGroup) const { return m_vecMoodGroups[eGroup]; }
    bool IsFlipped() const { return m_bFlipped; }

private:
    CCharacterEntity() = default;

    void StartMotion(int eMotion, int nLoopSetting, bool bEmojiLoop, bool bRemoveEffectsAtOnce);
    void AppendPieces(int nHeadPartId, bool bVisible, int nTag, EMOOD_GROUP eGroup);
    void TintBody(const eng::Color3B& skin, const eng::Color3B& inner, uint8_t opacity);
    eng::Armature* CreateEffect(int eEmoji, float fScaleX);
    float FacingScale() const;
    void DCB_CharacterAnimationEvent(eng::Armature* pcArmature, eng::MovementEventType eType,
                                     const std::string& strMovement);
    void DCB_EmojiAnimationEvent(eng::Armature* pcArmature, eng::MovementEventType eType,
                                 const std::string& strMovement);

    CArmatureExtension* m_pcArmature = nullptr;
    eng::Armature* m_pcLaughEffect = nullptr;
    eng::Armature* m_pcSingEffect = nullptr;
    eng::Armature* m_pcLoveEffect = nullptr;
    int m_eCurrentMotion = EBASECHAR_MOTION_COUNT;
    bool m_bCurrentLoop = false;
    int m_eLook = ENPC_LOOKS_ID_COUNT;
    CharacterHeadParts m_nHeadParts{};
    CharacterCostumes m_nCostumes{};
    eng::Color3B m_colorSkin;
    std::vector<int> m_vecMoodGroups[2];
    bool m_bFlipped = false;
};
