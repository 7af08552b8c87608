/*
 * Draws touch feedback and passes on the back and menu keys. init registers the key listener,
 * while onEnter and onExit add and remove the touch listener, so dots appear only while the layer
 * is on stage. A key goes first to a dialog under the current screen layer and reaches the screen
 * layer itself only in the track scene with no dialog open.
 */
#include "app/KeypadLayer.h"

#include "app/GameLayer.h"
#include "app/TransitionHelper.h"
#include "engine/actions/Actions.h"
#include "engine/core/KeyboardListener.h"
#include "engine/core/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/scene/Sprite.h"

namespace {
// Dialog tags under the screen layer, looked up in this order.
const int DIALOG_TAGS[] = {7, 8, 9};
// Ahead of every node-bound listener.
const int TOUCH_PRIORITY = -1;
}  // namespace

CKeypadLayer* CKeypadLayer::create()
{
    auto* pLayer = new CKeypadLayer();
    if (!pLayer->init()) {
        pLayer->release();
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

bool CKeypadLayer::init()
{
    if (!eng::Layer::init()) return false;

    auto* pKeys = eng::KeyboardListener::create();
    pKeys->onKeyReleased = [this](eng::KeyCode eKey, eng::Event* pEvent) { OnKeyReleased(eKey, pEvent); };
    addEventListener(pKeys);

    return true;
}

void CKeypadLayer::onEnter()
{
    eng::Layer::onEnter();
    m_pcTouchListener = eng::TouchOneByOneListener::create();
    m_pcTouchListener->onTouchBegan = [this](eng::Touch* pTouch, eng::Event* pEvent) {
        OnTouchBegan(pTouch, pEvent);
        // Returning false leaves the touch unclaimed, so the listeners behind this one still
        // receive it.
        return false;
    };
    eventDispatcher().addListenerWithFixedPriority(m_pcTouchListener, TOUCH_PRIORITY);
}

void CKeypadLayer::onExit()
{
    if (m_pcTouchListener) {
        eventDispatcher().removeListener(m_pcTouchListener);
        m_pcTouchListener = nullptr;
    }
    eng::Layer::onExit();
}

void CKeypadLayer::OnTouchBegan(eng::Touch* pTouch, eng::Event*)
{
    eng::Sprite* pDot = eng::Sprite::createWithFrameName(TOUCH_DOT_FRAME);
    if (!pDot) return;
    pDot->setPosition(pTouch->location());
    pDot->setScale(0.0f);
    addChild(pDot);
    // The spawn lasts as long as its longer part, the 0.24 s fade, so the dot is removed only once
    // it is invisible.
    pDot->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::FadeTo::create(0.24f, 0), eng::ScaleTo::create(0.16f, 1.33f)}),
        eng::RemoveSelf::create(),
    }));
}

void CKeypadLayer::OnKeyReleased(eng::KeyCode eKey, eng::Event*)
{
    if (eKey != eng::KeyCode::Back && eKey != eng::KeyCode::Menu) return;
    CTransitionHelper* pHelper = CTransitionHelper::getInstance();
    eng::Node* pScreen = pHelper->GetCurrentSceneChild();
    // Null while a switch has removed the old screen and not yet added the new one; keys are
    // dropped then.
    if (!pScreen) return;

    for (int nTag : DIALOG_TAGS) {
        eng::Node* pDialog = pScreen->childByTag(nTag);
        if (!pDialog) continue;
        if (eKey == eng::KeyCode::Back) {
            if (auto* pLayer = dynamic_cast<CGameLayer*>(pDialog)) pLayer->OnKeyBack();
        }
        // The first dialog found ends the search, even for the menu key, so an open dialog keeps
        // both keys from the scene beneath.
        return;
    }

    if (pHelper->GetCurrentScene() != K_SCENE_TRACK) return;
    auto* pScene = dynamic_cast<CGameLayer*>(pScreen);
    if (!pScene) return;
    if (eKey == eng::KeyCode::Back) pScene->OnKeyBack();
    else pScene->OnKeyMenu();
}
