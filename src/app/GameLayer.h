#pragma once

#include "engine/scene/Layer.h"

// Base of every layer of the game that can answer the hardware back and menu keys
// (the keypad layer routes them to the top dialog or to the game scene).
class CGameLayer : public eng::Layer {
public:
    virtual void OnKeyBack() {}
    virtual void OnKeyMenu() {}
};
