// The custom draw list: the four placements of an entry's matrix, and how the list replaces the
// armature's bone order when drawing.
#include "character/CharacterFixture.h"

#include "character/ArmatureExtension.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using charactertest::CharacterTest;

TEST(ArmatureCustomDrawMatrixTest, FourPlacementCases)
{
    // A 20 x 10 node, scale 2, offset (6, 4): X = 6 / 2 - 10 = -7, Y = -4 / 2 - 5 = -7.
    eng::RefPtr<eng::Node> pcNode(eng::Node::create());
    pcNode->setContentSize({20, 10});
    struct Case {
        bool bFlip;
        float fRotate;
        float m0, m1, m4, m5, tx, ty;
    };
    const Case cases[] = {
        {false, 0, 1, 0, 0, 1, -7, -7},
        {true, 0, -1, 0, 0, 1, 7, -7},
        {false, 90, 0, -1, 1, 0, -2, 8},
        {true, 90, 0, -1, -1, 0, 2, 8},
    };
    for (const Case& c : cases) {
        const SArmatureCustomDraw entry("head", pcNode.get(), 2.0f, 6.0f, 4.0f, c.bFlip, c.fRotate, true, 7, {1, 2, 3});
        const float* m = entry.m_matrix.m;
        const float want[] = {c.m0, c.m1, c.m4, c.m5, c.tx, c.ty};
        const float got[] = {m[0], m[1], m[4], m[5], m[12], m[13]};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], got[i], 1e-5) << "flip " << c.bFlip << " rotate " << c.fRotate << " #" << i;
    }
    // Whatever the angle, the node's centre lands on (x / s, -y / s), mirrored with flip.
    for (float fRotate : {30.0f, -45.0f, 200.0f}) {
        for (bool bFlip : {false, true}) {
            const SArmatureCustomDraw entry("head", pcNode.get(), 2.0f, 6.0f, 4.0f, bFlip, fRotate, true, 0, {});
            const eng::Vec2 centre = entry.m_matrix.transformPoint({10, 5});
            EXPECT_NEAR(bFlip ? -3.0f : 3.0f, centre.x, 1e-4);
            EXPECT_NEAR(-2.0f, centre.y, 1e-4);
        }
    }
    const SArmatureCustomDraw bare("Body", nullptr, 1.0f, 0, 0, false, 0, true, -1, eng::Color3B::WHITE);
    EXPECT_EQ(eng::Mat4::IDENTITY, bare.m_matrix);
    EXPECT_EQ(2u, pcNode->referenceCount());  // the entry retains its node
}

class CustomDrawListTest : public CharacterTest {
protected:
    // The centres of the quads of one frame, in drawing order; counts the draw calls.
    std::vector<eng::Vec2> Draw(eng::Node& node, size_t& nCalls)
    {
        armaturetest::VertexDevice device;
        eng::Renderer renderer(device);
        node.visit(renderer, eng::Mat4::IDENTITY, 0);
        renderer.render(640, 960);
        std::vector<eng::Vec2> vecCentres;
        for (const auto& call : device.quads)
            for (size_t i = 0; i < call.size(); i += 4)
                vecCentres.push_back({(call[i].x + call[i + 3].x) / 2, (call[i].y + call[i + 3].y) / 2});
        nCalls = device.quads.size();
        return vecCentres;
    }
    static SArmatureCustomDraw Bare(const char* pszBone)
    {
        return SArmatureCustomDraw(pszBone, nullptr, 1.0f, 0, 0, false, 0, true, -1, eng::Color3B::WHITE);
    }
};

TEST_F(CustomDrawListTest, TheListIsTheWholeDrawingOrder)
{
    eng::RefPtr<CArmatureExtension> pcArmature(CArmatureExtension::create("RedFox_masterRENDER"));
    ASSERT_TRUE(pcArmature);
    pcArmature->setPosition(100, 50);
    size_t nCalls = 0;
    EXPECT_EQ(7u, Draw(*pcArmature, nCalls).size());  // off: every bone, the armature's own way
    EXPECT_EQ(1u, nCalls);

    eng::Sprite* pcHat = eng::Sprite::createWithFrameName(charactertest::CostumeFrame(0, 5));
    pcArmature->AppendCustomDraw(Bare("head"));
    pcArmature->AppendCustomDraw(Bare("tail"));  // no such bone: nothing, and the rest goes on
    pcArmature->AppendCustomDraw(SArmatureCustomDraw("head", pcHat, 1.0f, 6, 4, false, 0, true, 0, {}));
    pcArmature->AppendCustomDraw(SArmatureCustomDraw("head", pcHat, 2.0f, 6, 4, false, 0, false, 0, {}));
    pcArmature->AppendCustomDraw(Bare("head"));
    pcArmature->SetCustomDrawEnabled(true);
    const std::vector<eng::Vec2> vecCentres = Draw(*pcArmature, nCalls);
    EXPECT_EQ(1u, nCalls);  // pictures from the character sheet batch with the bones
    // The head's 8 x 8 display is centred on its bone at (0, 20); the hat sits 6 right, 4 up.
    ASSERT_EQ(3u, vecCentres.size());
    EXPECT_EQ(eng::Vec2(100, 70), vecCentres[0]);
    EXPECT_EQ(eng::Vec2(106, 66), vecCentres[1]);
    EXPECT_EQ(eng::Vec2(100, 70), vecCentres[2]);

    pcArmature->ClearCustomDrawList();
    EXPECT_FALSE(pcArmature->IsCustomDrawEnabled());
    EXPECT_EQ(0, pcArmature->GetCustomDrawCount());
    EXPECT_EQ(7u, Draw(*pcArmature, nCalls).size());
}

}  // namespace
