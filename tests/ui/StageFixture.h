#pragma once

#include <gtest/gtest.h>

#include "engine/core/Stage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A running scene on the stage; nodes added to it run their actions as the stage steps.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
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
