#pragma once

#include "engine/scene/Node.h"

namespace eng {
class TouchOneByOneListener;
}

// Swallows every touch while it is in the running scene.
class CTouchBlockerNode : public eng::Node {
public:
    static CTouchBlockerNode* create();

    void onEnter() override;
    void onExit() override;

protected:
    CTouchBlockerNode() = default;
    // Whether a touch beginning at this world location is claimed (and swallowed).
    virtual bool ClaimsTouchAt(const eng::Vec2& worldLocation) const;

private:
    eng::TouchOneByOneListener* m_pcListener = nullptr;
};
