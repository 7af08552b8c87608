#pragma once

#include "engine/core/KeyCode.h"
#include "engine/scene/Layer.h"

namespace eng {
class Event;
class Touch;
class TouchOneByOneListener;
}  // namespace eng

// Shows a fading dot under every touch that begins (never claiming it) and routes the back and
// menu keys to the top dialog of the screen layer or to the game scene. The touch listener has a
// fixed priority ahead of every node, so the dot shows even where a menu or dialog swallows the
// touch.
class CKeypadLayer : public eng::Layer {
public:
    static constexpr const char* TOUCH_DOT_FRAME = "ui_whitedot.png";

    static CKeypadLayer* create();

    void OnTouchBegan(eng::Touch* pTouch, eng::Event* pEvent);
    void OnKeyReleased(eng::KeyCode eKey, eng::Event* pEvent);

    void onEnter() override;
    void onExit() override;

private:
    CKeypadLayer() = default;
    bool init() override;

    eng::TouchOneByOneListener* m_pcTouchListener = nullptr;
};
