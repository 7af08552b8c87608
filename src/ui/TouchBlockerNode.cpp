/*
 * Claims touches through a swallowing listener that exists only between onEnter() and onExit(),
 * while a virtual method decides which touches count.
 */
#include "ui/TouchBlockerNode.h"

#include "engine/scene/EventDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchOneByOneListener.h"

CTouchBlockerNode* CTouchBlockerNode::create()
{
    auto* pNode = new CTouchBlockerNode();
    if (!pNode->init()) {
        pNode->release();
        return nullptr;
    }
    pNode->autorelease();
    return pNode;
}

void CTouchBlockerNode::onEnter()
{
    eng::Node::onEnter();
    m_pcListener = eng::TouchOneByOneListener::create();
    m_pcListener->setSwallowTouches(true);
    // Decided once, when the touch begins; a subclass narrows the claim by overriding
    // ClaimsTouchAt().
    m_pcListener->onTouchBegan = [this](eng::Touch* pTouch, eng::Event*) { return ClaimsTouchAt(pTouch->location()); };
    eventDispatcher().addListener(m_pcListener, this);
}

void CTouchBlockerNode::onExit()
{
    if (m_pcListener) {
        eventDispatcher().removeListener(m_pcListener);
        // Cleared so that a later onEnter() starts afresh.
        m_pcListener = nullptr;
    }
    eng::Node::onExit();
}

bool CTouchBlockerNode::ClaimsTouchAt(const eng::Vec2&) const { return true; }
