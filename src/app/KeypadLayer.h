#pragma once

#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/scene/Layer.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// Shows a fading dot under every touch that begins (never swallowing it) and routes the back and
// menu keys to the top dialog of the screen layer or to the game scene.
class CKeypadLayer : public eng::Layer {
public:
    static constexpr const char* TOUCH_DOT_FRAME = "ui_whitedot.png";

    static CKeypadLayer* create();

    void OnTouchesBegan(const std::vector<eng::Touch*>& vecTouches, eng::Event* pEvent);
    void OnKeyReleased(eng::KeyCode eKey, eng::Event* pEvent);

private:
    CKeypadLayer() = default;
    bool init() override;
};
