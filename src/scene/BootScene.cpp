/*
 * Each update adds the frame time to a counter, and the first positive total requests the track
 * scene and drops the counter to -100, which holds off another request.
 */
#include "scene/BootScene.h"

#include "app/TransitionHelper.h"

CBootScene* CBootScene::create()
{
    auto* pLayer = new CBootScene();
    if (!pLayer->init()) {
        pLayer->release();
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

bool CBootScene::init()
{
    if (!CGameLayer::init()) return false;
    scheduleUpdate();
    return true;
}

void CBootScene::update(float dt)
{
    m_fElapsed += dt;
    if (m_fElapsed > 0.0f) {
        CTransitionHelper::getInstance()->GoToScene(K_SCENE_TRACK);
        m_fElapsed = -100.0f;
    }
}
