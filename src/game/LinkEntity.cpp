#include "game/LinkEntity.h"

#include "engine/runtime/Stage.h"
#include "app/AppDefine.h"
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

void CLinkEntity::CreateDisplay(const SLinkEntity& link)
{
    const float fScale = eng::context().display().contentScaleFactor();
    const int n = link.m_nSpotCount;
    eng::NineSlice* pFrame = eng::NineSlice::createWithFrameName("ui_touch_9parts_selection.png",
                                                                 CCustomUI::getInstance()->m_rectInsetsTouchSelection);
    if (pFrame) {
        pFrame->setPreferredSize({(PICTURE_SIZE * n + PICTURE_GAP * (n + 1)) / fScale, PICTURE_SIZE / fScale});
        pFrame->setAnchorPoint({0.5f, 0.5f});
        pFrame->setPosition(0.0f, 0.0f);
        addChild(pFrame);
    }
    const float fBox = PICTURE_BOX / fScale;
    for (int i = 0; i < n; ++i) {
        eng::Sprite* pPicture =
            CSpotData::getInstance()->CreatePicture(
                CSpotData::getInstance()->GetTextureName(link.m_eSpotTypes[i], link.m_nSpotIndices[i]));
        if (!pPicture) {
            continue;
        }
        const float x = i * (PICTURE_SIZE + PICTURE_GAP) - PICTURE_SIZE * n / 2 + PICTURE_SIZE / 2 - PICTURE_GAP;
        pPicture->setPosition(x / fScale, 0.0f);
        const eng::Size size = pPicture->contentSize();
        if (size.width > 0 && size.height > 0) {
            pPicture->setScale(std::min(fBox / size.width, fBox / size.height));
        }
        addChild(pPicture);
    }
}

void CLinkEntity::ClaimDisplay()
{
    for (eng::Node* pChild : children()) {
        pChild->setColor(DARKEN_COLOR);
    }
}

void CLinkEntity::ClearDisplay()
{
    removeAllChildren();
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
