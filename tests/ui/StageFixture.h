#pragma once

#include <gtest/gtest.h>

#include "engine/core/Stage.h"
#include "engine/io/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A running scene on the stage, resources from the assets folder; nodes added to it run their
// actions as the stage steps.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Files::instance().setResourceRoot(WP_ASSET_DIR);
        m_pScene = eng::Scene::create();
        eng::Stage::instance().runWithScene(m_pScene);
    }
    void TearDown() override { eng::Stage::instance().end(); }

    eng::Node* AddNode()
    {
        eng::Node* pNode = eng::Node::create();
        m_pScene->addChild(pNode);
        return pNode;
    }
    void Step(float dt) { eng::Stage::instance().step(dt); }

    eng::Scene* m_pScene = nullptr;
};
