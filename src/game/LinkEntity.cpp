/*
 * Lays out one link as a frame with its pictures in a row, and tints, detaches or pauses these
 * parts together. CreateDisplay fills and attaches the parts, ClaimDisplay darkens them and
 * ClearDisplay detaches them. The entity's own references keep the parts alive in between;
 * ClearDisplay has to come before the next CreateDisplay, which attaches the same nodes again.
 */
#include "game/LinkEntity.h"

#include "app/AppDefine.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/core/Display.h"
#include "game/SpotData.h"
#include "game/TrackUserData.h"
#include "ui/CustomUI.h"

#include <algorithm>

CLinkEntity* CLinkEntity::createEntity()
{
    auto* pEntity = new CLinkEntity();
    if (!pEntity->init()) {
        delete pEntity;
        return nullptr;
    }
    pEntity->autorelease();
    return pEntity;
}

CLinkEntity::~CLinkEntity() = default;

void CLinkEntity::CreateDisplay(const SLinkEntity& link)
{
    const float fScale = eng::context().display().contentScaleFactor();
    const int n = link.m_nSpotCount;
    if (!m_pcFrame) {
        m_pcFrame = eng::NineSlice::createWithFrameName("ui_touch_9parts_selection.png",
                                                        CCustomUI::getInstance()->m_rectInsetsTouchSelection);
    }
    if (m_pcFrame) {
        // Three pictures give a width of 84 * 3 + 10 * 4 = 292, which is then divided by the
        // content scale.
        m_pcFrame->setPreferredSize({(PICTURE_SIZE * n + PICTURE_GAP * (n + 1)) / fScale, PICTURE_SIZE / fScale});
        m_pcFrame->setAnchorPoint({0.5f, 0.5f});
        m_pcFrame->setPosition(0.0f, 0.0f);
        AddPart(m_pcFrame.get());
    }
    const float fBox = PICTURE_BOX / fScale;
    CSpotData* pData = CSpotData::getInstance();
    for (int i = 0; i < n; ++i) {
        // The pool grows by one sprite when the link needs more than it holds; a shorter link
        // leaves the rest unattached.
        if (static_cast<size_t>(i) == m_vecPictures.size()) {
            m_vecPictures.emplace_back(eng::Sprite::create());
        }
        eng::Sprite* pPicture = m_vecPictures[i].get();
        pData->SetPicture(*pPicture, pData->GetTextureName(link.m_eSpotTypes[i], link.m_nSpotIndices[i]));
        const float x = i * (PICTURE_SIZE + PICTURE_GAP) - PICTURE_SIZE * n / 2 + PICTURE_SIZE / 2 - PICTURE_GAP;
        pPicture->setPosition(x / fScale, 0.0f);
        // The size is read after SetPicture because it belongs to the new picture. At content
        // scale 1 a 128 x 64 picture gets min(0.5, 1) = 0.5; an empty one gets 1, which avoids a
        // division by zero.
        const eng::Size size = pPicture->contentSize();
        pPicture->setScale(size.width > 0 && size.height > 0 ? std::min(fBox / size.width, fBox / size.height) : 1.0f);
        AddPart(pPicture);
    }
}

// A part comes back from an earlier board with that board's tint: it starts untinted again.
void CLinkEntity::AddPart(eng::Node* pPart)
{
    pPart->setColor(NORMAL_COLOR);
    addChild(pPart);
}

void CLinkEntity::ClaimDisplay()
{
    for (eng::Node* pChild : children()) {
        pChild->setColor(DARKEN_COLOR);
    }
}

void CLinkEntity::ClearDisplay()
{
    removeAllChildren();  // the frame and the pictures stay with the entity for the next board
}

void CLinkEntity::BroadcastPause()
{
    pause();
    for (eng::Node* pChild : children()) {
        pChild->pause();
    }
}

void CLinkEntity::BroadcastResume()
{
    resume();
    for (eng::Node* pChild : children()) {
        pChild->resume();
    }
}
