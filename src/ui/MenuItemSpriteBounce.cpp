/*
 * Plays a squash on press and a spring back on release over the normal image, the caption and its
 * frame, and lays these parts out inside the menu item. The image setters centre each image and
 * record the scale the bounce works from. The Attach methods then place caption, frame and stamps
 * relative to the normal image, so that image should be set first. AttachInfo() stacks frame,
 * caption and image from back to front by z-order.
 */
#include "ui/MenuItemSpriteBounce.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "app/AppDefine.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/scene/Label.h"
#include "ui/CustomAction.h"

namespace {
const eng::Vec2 CENTRE{0.5f, 0.5f};
const eng::Vec2 LEFT_MIDDLE{0.0f, 0.5f};
}  // namespace

CMenuItemSpriteBounce* CMenuItemSpriteBounce::create(eng::Node* pNormal, const Callback& fnCallback, float ax, float ay)
{
    return create(pNormal, nullptr, nullptr, fnCallback, ax, ay);
}

CMenuItemSpriteBounce* CMenuItemSpriteBounce::create(eng::Node* pNormal, eng::Node* pSelected,
                                                     const Callback& fnCallback, float ax, float ay)
{
    return create(pNormal, pSelected, nullptr, fnCallback, ax, ay);
}

// The shorter overloads end here with null for the missing images. The item is autoreleased, so a
// caller that does not add it to a parent has to retain it.
CMenuItemSpriteBounce* CMenuItemSpriteBounce::create(eng::Node* pNormal, eng::Node* pSelected, eng::Node* pDisabled,
                                                     const Callback& fnCallback, float ax, float ay)
{
    auto* pItem = new CMenuItemSpriteBounce();
    pItem->m_fSquashX = ax;
    pItem->m_fSquashY = ay;
    pItem->initWithImages(pNormal, pSelected, pDisabled, fnCallback);
    pItem->autorelease();
    return pItem;
}

// Anchor and position both sit at the middle, so scaling leaves the centre in place: a 100 x 40
// image goes to (50, 20).
void CMenuItemSpriteBounce::CentreImage(eng::Node* pImage)
{
    pImage->setAnchorPoint(CENTRE);
    pImage->setPosition(pImage->contentSize().width * 0.5f, pImage->contentSize().height * 0.5f);
}

void CMenuItemSpriteBounce::setNormalImage(eng::Node* pImage)
{
    if (pImage == normalImage()) return;
    eng::MenuItemSprite::setNormalImage(pImage);
    if (!pImage) return;
    CentreImage(pImage);
    // The bounce works from this scale, capped at 1: 0.8 stays 0.8, 1.5 counts as 1. Clearing the
    // image keeps the last value.
    m_fBaseScale = std::min(pImage->scaleX(), 1.0f);
}

void CMenuItemSpriteBounce::setSelectedImage(eng::Node* pImage)
{
    // A node already serving as the normal image is refused and the former selected image stays;
    // null passes through to the base class.
    if (pImage && pImage == normalImage()) return;
    eng::MenuItemSprite::setSelectedImage(pImage);
    if (pImage) CentreImage(pImage);
}

void CMenuItemSpriteBounce::setDisabledImage(eng::Node* pImage)
{
    if (pImage && pImage == normalImage()) return;
    eng::MenuItemSprite::setDisabledImage(pImage);
    if (pImage) CentreImage(pImage);
}

// Moves anchor and position of each image together, so an unscaled image keeps covering the same
// box while the bounce pivots on the new anchor. With anchor (0, 0.5) a 100 x 40 image moves to
// (0, 20). Images set later are centred again.
void CMenuItemSpriteBounce::setAnchorPoint(const eng::Vec2& anchor)
{
    eng::MenuItemSprite::setAnchorPoint(anchor);
    for (eng::Node* pImage : {normalImage(), selectedImage(), disabledImage()}) {
        if (!pImage) continue;
        pImage->setAnchorPoint(anchor);
        pImage->setPosition(pImage->contentSize().width * anchor.x, pImage->contentSize().height * anchor.y);
    }
}

void CMenuItemSpriteBounce::RunBounce(eng::Node* pPart, eng::FiniteTimeAction* pAction)
{
    if (!pPart) return;
    // Stops the running bounce first, otherwise a quick press and release would have two actions
    // scaling the same part.
    pPart->stopActionByTag(BOUNCE_ACTION_TAG);
    pAction->setTag(BOUNCE_ACTION_TAG);
    pPart->runAction(pAction);
}

void CMenuItemSpriteBounce::selected()
{
    eng::MenuItemSprite::selected();
    const bool bSkip = m_bSkipTintOnPress;
    RunBounce(normalImage(), CCustomAction::CreateTapBouncyIn(m_fSquashX, m_fSquashY, m_fBaseScale, bSkip));
    RunBounce(m_pcInfoText, CCustomAction::CreateTapBouncyIn(m_fSquashX, m_fSquashY, 1.0f, bSkip));
    RunBounce(m_pcInfoFrame, CCustomAction::CreateTapBouncyIn(m_fSquashX, m_fSquashY, 1.0f, bSkip));
}

void CMenuItemSpriteBounce::unselected()
{
    eng::MenuItemSprite::unselected();
    // Once SetDarken() has been called, the release must leave the colour alone or it would undo
    // the darkening.
    const bool bSkip = m_bDarkenManaged || m_bSkipTintOnPress;
    RunBounce(normalImage(), CCustomAction::CreateTapBouncyOut(m_fSquashX, m_fSquashY, m_fBaseScale, bSkip));
    RunBounce(m_pcInfoText, CCustomAction::CreateTapBouncyOut(m_fSquashX, m_fSquashY, 1.0f, bSkip));
    RunBounce(m_pcInfoFrame, CCustomAction::CreateTapBouncyOut(m_fSquashX, m_fSquashY, 1.0f, bSkip));
}

void CMenuItemSpriteBounce::activate() { eng::MenuItemSprite::activate(); }

// Puts pNode into the slot: a different old node is removed, a new one is added, and the same node
// only gets its z-order changed, since it is already a child. Null just empties the slot.
void CMenuItemSpriteBounce::ReplaceChild(eng::Node*& pSlot, eng::Node* pNode, int nZOrder)
{
    if (pSlot && pSlot != pNode) removeChild(pSlot, true);
    if (pNode && pNode != pSlot) addChild(pNode, nZOrder);
    else if (pNode) pNode->setLocalZOrder(nZOrder);
    pSlot = pNode;
}

void CMenuItemSpriteBounce::AttachInfoFrame(eng::Node* pFrame)
{
    eng::Node* pImage = normalImage();
    eng::Node* pSlot = m_pcInfoFrame;
    ReplaceChild(pSlot, pFrame, pImage ? pImage->localZOrder() - 2 : -2);
    m_pcInfoFrame = pSlot;
    if (!pFrame) return;
    if (pImage) {
        pFrame->setAnchorPoint(LEFT_MIDDLE);
        pFrame->setPosition(pImage->position());
    } else {
        pFrame->setPosition(pFrame->contentSize().width * anchorPoint().x,
                            pFrame->contentSize().height * anchorPoint().y);
    }
}

void CMenuItemSpriteBounce::AttachInfo(eng::Label* pLabel, eng::Node* pFrame)
{
    eng::Node* pImage = normalImage();
    AttachInfoFrame(pFrame);
    // ReplaceChild() needs a reference to a Node pointer, to which the Label pointer member cannot
    // bind, so a local goes in and the member is set afterwards.
    eng::Node* pSlot = m_pcInfoText;
    ReplaceChild(pSlot, pLabel, pImage ? pImage->localZOrder() - 1 : -1);
    m_pcInfoText = pLabel;

    const eng::Size frameSize = pFrame ? pFrame->contentSize() : eng::Size();
    float fOldWidth = frameSize.width;
    if (pImage) {
        fOldWidth = pImage->contentSize().width;
        if (pLabel) {
            pLabel->setAnchorPoint(LEFT_MIDDLE);
            pLabel->setPosition(pImage->position());
        }
        setContentSize(eng::Size(pImage->contentSize().width * 0.5f + frameSize.width, pImage->contentSize().height));
    } else {
        if (pLabel && pFrame) pLabel->setPosition(pFrame->position());
        setContentSize(frameSize);
    }
    // Half the growth, which holds the left edge of an item anchored at its middle. An image 80
    // wide with a frame of 200 makes the item 40 + 200 = 240 wide, so x moves from 100 to 180 and
    // the edge stays at 60.
    setPositionX(position().x + (contentSize().width - fOldWidth) * 0.5f);
}

void CMenuItemSpriteBounce::AttachInfoText(eng::Label* pLabel)
{
    eng::Node* pImage = normalImage();
    eng::Node* pSlot = m_pcInfoText;
    // In front of the image here, unlike AttachInfo(), because the text is centred on it; the item
    // keeps its size.
    ReplaceChild(pSlot, pLabel, pImage ? pImage->localZOrder() + 1 : -1);
    m_pcInfoText = pLabel;
    if (!pLabel) return;
    if (pImage) {
        pLabel->setAnchorPoint(CENTRE);
        pLabel->setPosition(pImage->position());
    } else if (m_pcInfoFrame) {
        pLabel->setPosition(m_pcInfoFrame->position());
    } else {
        pLabel->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    }
}

void CMenuItemSpriteBounce::SetDarken(bool bDarken, bool bMore)
{
    m_bDarkenManaged = true;
    m_bDarkened = bDarken;
    // bMore counts only together with bDarken: (false, true) still gives the normal colour.
    const eng::Color3B color = !bDarken ? NORMAL_COLOR : (bMore ? DARKEN_COLOR_MORE : DARKEN_COLOR);
    for (eng::Node* pPart : {normalImage(), static_cast<eng::Node*>(m_pcInfoText), m_pcInfoFrame})
        if (pPart) pPart->setColor(color);
}

void CMenuItemSpriteBounce::AdjustImagePosition(float dx, float dy)
{
    if (eng::Node* pImage = normalImage()) pImage->setPosition(pImage->position() + eng::Vec2(dx, dy));
}

void CMenuItemSpriteBounce::AdjustInfoTextPosition(float dx, float dy)
{
    if (m_pcInfoText) m_pcInfoText->setPosition(m_pcInfoText->position() + eng::Vec2(dx, dy));
}

void CMenuItemSpriteBounce::AdjustInfoFramePosition(float dx, float dy)
{
    if (m_pcInfoFrame) m_pcInfoFrame->setPosition(m_pcInfoFrame->position() + eng::Vec2(dx, dy));
}

void CMenuItemSpriteBounce::SetInfoTextString(const char* pszText)
{
    if (m_pcInfoText) m_pcInfoText->setString(pszText);
}

void CMenuItemSpriteBounce::MakeBounceFocusOnFrame()
{
    eng::Node* pImage = normalImage();
    if (!pImage || !m_pcInfoFrame) return;
    m_pcInfoFrame->setAnchorPoint(CENTRE);
    // Middle of the frame as AttachInfo() laid it out: with an image of 80 and a frame of 200 the
    // item is 240 wide, and 120 + 20 equals 40 + 100. The frame stays where it was and only its
    // pivot moves, so AttachInfo() has to come first.
    m_pcInfoFrame->setPosition(contentSize().width * 0.5f + pImage->contentSize().width * 0.25f,
                               contentSize().height * 0.5f);
    if (m_pcInfoText) {
        m_pcInfoText->setAnchorPoint(CENTRE);
        m_pcInfoText->setPosition(m_pcInfoFrame->position());
    }
}

eng::Node* CMenuItemSpriteBounce::StampHost() const { return normalImage() ? normalImage() : m_pcInfoFrame; }

// The offset counts in half host sizes: (1, 1) on an 80 x 60 host shifts by (40, 30). On the host,
// the stamp is its child and moves and scales with it; otherwise it is a sibling one z step in
// front or behind. Without a host the offset is ignored.
void CMenuItemSpriteBounce::PlaceStamp(eng::Node* pStamp, const eng::Vec2& offset, bool bOnHost, bool bBehind)
{
    eng::Node* pHost = StampHost();
    if (!pHost) {
        addChild(pStamp);
        return;
    }
    const eng::Vec2 half(pHost->contentSize().width * 0.5f, pHost->contentSize().height * 0.5f);
    const eng::Vec2 shift(offset.x * half.x, offset.y * half.y);
    if (bOnHost) {
        pStamp->setPosition(half + shift);
        pHost->addChild(pStamp);
    } else {
        pStamp->setPosition(pHost->position() + shift);
        addChild(pStamp, pHost->localZOrder() + (bBehind ? -1 : 1));
    }
}

void CMenuItemSpriteBounce::AttachStampSprite(eng::Node* pSprite, const eng::Vec2& offset, int nSlot, bool bOnHost,
                                              bool bBehind)
{
    if (nSlot < 0 || nSlot >= STAMP_SLOTS) return;
    // Emptied first, so a slot holds one sprite at a time; a null pSprite therefore only clears
    // it.
    RemoveStampSprite(nSlot);
    m_pcStampSprite[nSlot] = pSprite;
    if (pSprite) PlaceStamp(pSprite, offset, bOnHost, bBehind);
}

void CMenuItemSpriteBounce::RemoveStampSprite(int nSlot)
{
    if (nSlot < 0 || nSlot >= STAMP_SLOTS || !m_pcStampSprite[nSlot]) return;
    m_pcStampSprite[nSlot]->removeFromParent(true);
    m_pcStampSprite[nSlot] = nullptr;
}

void CMenuItemSpriteBounce::AttachStampLabel(eng::Label* pLabel, const eng::Vec2& offset, int nSlot, bool bOnItem)
{
    if (nSlot < 0 || nSlot >= STAMP_SLOTS) return;
    RemoveStampLabel(nSlot);
    m_pcStampLabel[nSlot] = pLabel;
    // The flag is reversed on the way: bOnItem makes the label a sibling of the host, in front of
    // it.
    if (pLabel) PlaceStamp(pLabel, offset, !bOnItem, false);
}

void CMenuItemSpriteBounce::RemoveStampLabel(int nSlot)
{
    if (nSlot < 0 || nSlot >= STAMP_SLOTS || !m_pcStampLabel[nSlot]) return;
    m_pcStampLabel[nSlot]->removeFromParent(true);
    m_pcStampLabel[nSlot] = nullptr;
}

void CMenuItemSpriteBounce::SetDarkenForStamp(bool bDarken, int nSlot)
{
    if (nSlot < 0 || nSlot >= STAMP_SLOTS) return;
    const eng::Color3B color = bDarken ? DARKEN_COLOR_MORE : NORMAL_COLOR;
    // Sprite and label of the same slot number share the colour; SetDarken() does not set it on
    // stamps.
    if (m_pcStampSprite[nSlot]) m_pcStampSprite[nSlot]->setColor(color);
    if (m_pcStampLabel[nSlot]) m_pcStampLabel[nSlot]->setColor(color);
}
