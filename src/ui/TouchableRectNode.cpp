/*
 * Lets a touch through as soon as one rectangle contains its start, so rectangles may overlap and
 * an empty list blocks everything.
 */
#include "ui/TouchableRectNode.h"

CTouchableRectNode* CTouchableRectNode::create()
{
    auto* pNode = new CTouchableRectNode();
    if (!pNode->init()) {
        pNode->release();
        return nullptr;
    }
    pNode->autorelease();
    return pNode;
}

bool CTouchableRectNode::ClaimsTouchAt(const eng::Vec2& worldLocation) const
{
    for (const eng::Rect& rect : m_vecRects) {
        if (rect.containsPoint(worldLocation)) return false;
    }
    return true;
}
