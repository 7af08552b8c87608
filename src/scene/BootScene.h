#pragma once

#include "app/GameLayer.h"

// The first screen layer: draws nothing and asks for the game scene on its first frame.
class CBootScene : public CGameLayer {
public:
    static CBootScene* create();

    static void loadResources() {}
    static void releaseResources() {}

    void update(float dt) override;

private:
    CBootScene() = default;
    bool init() override;

    float m_fElapsed = 0.0f;
};
