#pragma once

#include "engine/scene/MenuItemSprite.h"

namespace eng {
class FiniteTimeAction;
class Label;
}

// The button of every screen: a sprite menu item whose images squash and spring around their
// middle on press and release, with an optional caption on a stretchable frame and a darkened look.
class CMenuItemSpriteBounce : public eng::MenuItemSprite {
public:
    using Callback = eng::MenuItemSprite::Callback;

    static CMenuItemSpriteBounce* create(eng::Node* pNormal, const Callback& fnCallback, float ax, float ay);
    static CMenuItemSpriteBounce* create(eng::Node* pNormal, eng::Node* pSelected, const Callback& fnCallback,
                                         float ax, float ay);
    static CMenuItemSpriteBounce* create(eng::Node* pNormal, eng::Node* pSelected, eng::Node* pDisabled,
                                         const Callback& fnCallback, float ax, float ay);

    void setAnchorPoint(const eng::Vec2& anchor) override;
    void activate() override;
    void selected() override;
    void unselected() override;
    void setNormalImage(eng::Node* pImage) override;
    void setSelectedImage(eng::Node* pImage) override;
    void setDisabledImage(eng::Node* pImage) override;

    // Caption on a frame; the item grows to the right so that its left edge stays put.
    void AttachInfo(eng::Label* pLabel, eng::Node* pFrame);
    void AttachInfoText(eng::Label* pLabel);
    void AttachInfoFrame(eng::Node* pFrame);
    // Darkened (DARKEN_COLOR, or DARKEN_COLOR_MORE with bMore) or normal colour; from the first
    // call on, releases no longer tint the parts back.
    void SetDarken(bool bDarken, bool bMore);

    void AdjustImagePosition(float dx, float dy);
    void AdjustInfoTextPosition(float dx, float dy);
    void AdjustInfoFramePosition(float dx, float dy);
    void SetInfoTextString(const char* pszText);
    void MakeBounceFocusOnFrame();

    static constexpr int STAMP_SLOTS = 3;
    // Decoration placed at the host's position plus offset x host size x 0.5.
    void AttachStampSprite(eng::Node* pSprite, const eng::Vec2& offset, int nSlot, bool bOnHost, bool bBehind);
    void RemoveStampSprite(int nSlot);
    void AttachStampLabel(eng::Label* pLabel, const eng::Vec2& offset, int nSlot, bool bOnItem);
    void RemoveStampLabel(int nSlot);
    void SetDarkenForStamp(bool bDarken, int nSlot);

    float GetBaseScale() const { return m_fBaseScale; }
    eng::Label* GetInfoText() const { return m_pcInfoText; }
    eng::Node* GetInfoFrame() const { return m_pcInfoFrame; }
    bool IsDarkened() const { return m_bDarkened; }

    // Tag of the press and release animations (a new one replaces the running one).
    static constexpr int BOUNCE_ACTION_TAG = 0x5B0;

private:
    CMenuItemSpriteBounce() = default;
    void CentreImage(eng::Node* pImage);
    void RunBounce(eng::Node* pPart, eng::FiniteTimeAction* pAction);
    void ReplaceChild(eng::Node*& pSlot, eng::Node* pNode, int nZOrder);
    eng::Node* StampHost() const;
    void PlaceStamp(eng::Node* pStamp, const eng::Vec2& offset, bool bOnHost, bool bBehind);

    eng::Label* m_pcInfoText = nullptr;
    eng::Node* m_pcInfoFrame = nullptr;
    eng::Node* m_pcStampSprite[STAMP_SLOTS] = {};
    eng::Label* m_pcStampLabel[STAMP_SLOTS] = {};
    float m_fBaseScale = 1.0f;
    float m_fSquashX = 1.0f;
    float m_fSquashY = 1.0f;
    bool m_bDarkenManaged = false;
    bool m_bDarkened = false;
    bool m_bSkipTintOnPress = false;
};
