/*
 * Builds the tile, hit squares, frames and picture of one grid cell and answers touch tests on it.
 * CreateBase runs first and hangs tagged children on the node; frames and hit squares are later
 * found by tag, and a missing one is tolerated. The picture is held by pointer instead and swapped
 * from board to board.
 */
#include "game/SpotEntity.h"

#include "app/TransitionHelper.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/core/Display.h"
#include "game/SpotData.h"
#include "ui/CustomUI.h"

#include <algorithm>

namespace {

struct SBasePart {
    int nTag;
    int nZOrder;
    const char* pszFrame;
    float fSize;
    bool bFrame;  // a selection frame (other insets) rather than a hit square
};

// Both hit squares lie below the picture by z-order. The frames share z 0 with it, so they must be
// added before it to be drawn beneath.
const SBasePart kBaseParts[] = {
    {CSpotEntity::TAG_CENTER_HIT, -2, "ui_touch_9parts_selection.png", 48.0f, false},
    {CSpotEntity::TAG_BASE_HIT, -1, "ui_touch_9parts_selection.png", 92.0f, false},
    {CSpotEntity::TAG_FRAME_FIRST + 0, 0, "ui_touch_3parts_selected1.png", 100.0f, true},
    {CSpotEntity::TAG_FRAME_FIRST + 1, 0, "ui_touch_3parts_selected2.png", 100.0f, true},
    {CSpotEntity::TAG_FRAME_FIRST + 2, 0, "ui_touch_3parts_selected3.png", 100.0f, true},
    {CSpotEntity::TAG_FRAME_FIRST + 3, 0, "ui_touch_3parts_selected4.png", 100.0f, true},
};

constexpr float kBlinkWait = 0.33f;

}  // namespace

CSpotEntity* CSpotEntity::createEntity()
{
    auto* pEntity = new CSpotEntity();
    if (!pEntity->init()) {
        delete pEntity;
        return nullptr;
    }
    pEntity->autorelease();
    return pEntity;
}

void CSpotEntity::CreateBase()
{
    const float fScale = eng::context().display().contentScaleFactor();
    const CCustomUI* pUI = CCustomUI::getInstance();
    for (const SBasePart& part : kBaseParts) {
        const eng::Rect& insets = part.bFrame ? pUI->m_rectInsetsTouchSelected : pUI->m_rectInsetsTouchSelection;
        eng::NineSlice* pSlice = eng::NineSlice::createWithFrameName(part.pszFrame, insets);
        if (!pSlice) {
            continue;
        }
        // Sizes are divided by the content scale factor: 92 at a factor of 2 gives 46.
        pSlice->setPreferredSize({part.fSize / fScale, part.fSize / fScale});
        pSlice->setAnchorPoint({0.5f, 0.5f});
        pSlice->setPosition(0.0f, 0.0f);
        pSlice->setVisible(!part.bFrame);
        addChild(pSlice, part.nZOrder, part.nTag);
    }
}

void CSpotEntity::CreateSprite(int eType, int nIndex)
{
    CSpotData* pData = CSpotData::getInstance();
    const std::string& strFile = pData->GetTextureName(eType, nIndex);
    // Without a name nothing changes, not even a picture already shown.
    if (strFile.empty()) {
        return;
    }
    // One picture sprite serves every board: it stays in its place among the children (above the
    // frames) and only changes its picture, so a board switch builds and frees no nodes.
    if (!m_pcPictureSprite) {
        m_pcPictureSprite = eng::Sprite::create();
        addChild(m_pcPictureSprite, 0);
    }
    m_pcPicture = m_pcPictureSprite;
    pData->SetPicture(*m_pcPicture, strFile);
    m_pcPicture->setVisible(true);
    const float fBox = PICTURE_BOX / eng::context().display().contentScaleFactor();
    const eng::Size size = m_pcPicture->contentSize();
    // Shrinks to fit and never enlarges: in a box of 74, a 148 x 100 picture gets min(0.5, 0.74) =
    // 0.5. The scale is set every time because the reused sprite still has the last picture's.
    m_pcPicture->setScale(size.width > fBox || size.height > fBox ? std::min(fBox / size.width, fBox / size.height)
                                                                  : 1.0f);
}

void CSpotEntity::RemoveSprite()
{
    if (m_pcPicture) {
        m_pcPicture->setVisible(false);
        m_pcPicture = nullptr;
    }
}

void CSpotEntity::ShowBase(bool bShow, int nColor)
{
    if (!bShow) {
        for (int i = 0; i < COLOR_COUNT; ++i) {
            if (eng::Node* pFrame = childByTag(TAG_FRAME_FIRST + i)) {
                pFrame->setVisible(false);
            }
        }
        return;
    }
    // Tags are computed from the colour, so -1 would reach tag 88, the base hit square. Showing
    // one frame leaves the other three as they are.
    if (nColor < 0 || nColor >= COLOR_COUNT) {
        return;
    }
    if (eng::Node* pFrame = childByTag(TAG_FRAME_FIRST + nColor)) {
        pFrame->setVisible(true);
    }
}

bool CSpotEntity::IsFrameVisible(int nColor) const
{
    const eng::Node* pFrame = childByTag(TAG_FRAME_FIRST + nColor);
    return pFrame && pFrame->isVisible();
}

bool CSpotEntity::IsChildTouched(int nTag, const eng::Vec2& point) const
{
    const eng::Node* pSquare = childByTag(nTag);
    return pSquare && pSquare->worldBoundingBox().containsPoint(point);
}

eng::Rect CSpotEntity::HitSquareWorldBox(int nTag) const
{
    const eng::Node* pSquare = childByTag(nTag);
    // The negative size puts the right edge left of the left edge, so no point lies inside, not
    // even (0, 0).
    return pSquare ? pSquare->worldBoundingBox() : eng::Rect(0.0f, 0.0f, -1.0f, -1.0f);
}

bool CSpotEntity::IsBaseTouched(const eng::Vec2& point) const
{
    return IsChildTouched(TAG_BASE_HIT, point);
}

bool CSpotEntity::IsCenterTouched(const eng::Vec2& point) const
{
    return IsChildTouched(TAG_CENTER_HIT, point);
}

// The frame goes on at 1.0, 1.66, 2.32 and 2.98 seconds and off 0.33 seconds after each of the
// first three, so the last flash starts well within the layer's GAME_OVER_DELAY of 4 seconds.
void CSpotEntity::Blink(int nColor)
{
    auto on = [this, nColor]() {
        ShowBase(true, nColor);
        CTransitionHelper::getInstance()->AudioSFXPlay("sfx_comedic2.mp3", false);
    };
    auto off = [this]() { ShowBase(false, 0); };
    runAction(eng::Sequence::create({
        eng::DelayTime::create(1.0f), eng::CallFunc::create(on),
        eng::DelayTime::create(kBlinkWait), eng::CallFunc::create(off),
        eng::DelayTime::create(kBlinkWait), eng::CallFunc::create(on),
        eng::DelayTime::create(kBlinkWait), eng::CallFunc::create(off),
        eng::DelayTime::create(kBlinkWait), eng::CallFunc::create(on),
        eng::DelayTime::create(kBlinkWait), eng::CallFunc::create(off),
        eng::DelayTime::create(kBlinkWait), eng::CallFunc::create(on),
    }));
}

// Pausing a node does not pause its children, so each direct child is paused too; deeper nodes are
// not reached.
void CSpotEntity::BroadcastPause()
{
    pause();
    for (eng::Node* pChild : children()) {
        pChild->pause();
    }
}

void CSpotEntity::BroadcastResume()
{
    resume();
    for (eng::Node* pChild : children()) {
        pChild->resume();
    }
}
