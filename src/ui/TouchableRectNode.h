#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "ui/TouchBlockerNode.h"

// Swallows every touch except those beginning inside one of its rectangles (world coordinates),
// which pass on to the nodes below.
class CTouchableRectNode : public CTouchBlockerNode {
public:
    static CTouchableRectNode* create();

    void AddRect(const eng::Rect& rect) { m_vecRects.push_back(rect); }

protected:
    bool ClaimsTouchAt(const eng::Vec2& worldLocation) const override;

private:
    CTouchableRectNode() = default;
    std::vector<eng::Rect> m_vecRects;
};
