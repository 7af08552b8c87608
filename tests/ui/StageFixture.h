#pragma once

#include <gtest/gtest.h>

#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A running scene on the stage, resources from the assets folder; nodes added to it run their
// actions as the stage steps.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::context().files().setResourceRoot(WP_ASSET_DIR);
        m_pScene = eng::Scene::create();
        eng::context().stage().runWithScene(m_pScene);
    }
    void TearDown() override { eng::context().stage().end(); }

    eng::Node* AddNode()
    {
        eng::Node* pNode = eng::Node::create();
        m_pScene->addChild(pNode);
        return pNode;
    }
    void Step(float dt) { eng::context().stage().step(dt); }

    eng::Scene* m_pScene = nullptr;
};
