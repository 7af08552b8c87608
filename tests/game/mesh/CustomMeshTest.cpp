// The line mesh: strip geometry, sample points, texture coordinates, colours and its one draw call.

#include "engine/platform/ContextSetup.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/core/Display.h"
#include "game/CustomMesh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks the line mesh without a graphics card: a NullRenderDevice records the draws, and a small
// white texture written to a temporary folder sets the scale of the texture coordinates. Tests
// pass a line or raw strip points to the one mesh that Mesh() creates on first use, then read back
// its centre points, edges, vertices, coordinates and colours. The drawing tests send it through a
// Renderer and inspect the device's record. Textures are made on the fixture's own device, so
// TearDown lets go of mesh and textures before it takes the device away.
constexpr int kTextureWidth = 64;  // repeating textures need a power-of-two size

class CustomMeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::useRenderDevice(&m_device);
        // Edge distance and texture repeat both depend on this factor, so every test starts from 1
        // and the one that needs 2 sets it itself.
        eng::context().display().setContentScaleFactor(1.0f);
        m_strDir = (std::filesystem::temp_directory_path() / ("wp_mesh_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(m_strDir);
        m_strTexture = m_strDir + "/line.png";
        eng::Image image;
        image.width = kTextureWidth;
        image.height = 8;
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
        std::vector<uint8_t> png;
        std::string strError;
        // A fatal failure in SetUp makes the framework skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(image.encodePng(true, png, strError)) << strError;
        ASSERT_TRUE(eng::context().files().writeBytes(m_strTexture, png.data(), png.size()));
    }
    void TearDown() override
    {
        // The order matters: the mesh reference goes first, then whatever the pool still holds,
        // then the cached textures, and only after that the device.
        m_mesh.reset();
        eng::context().autoreleasePool().drain();
        eng::context().textures().removeAllTextures();
        eng::context().display().setContentScaleFactor(1.0f);
        eng::useRenderDevice(nullptr);
        std::filesystem::remove_all(m_strDir);
    }
    CCustomMesh* Mesh()
    {
        // Created on the first call, so a test can change the scale factor beforehand. Later calls
        // return the same mesh, and a new line replaces the one before.
        if (!m_mesh) {
            m_mesh = CCustomMesh::createMesh(m_strTexture);
        }
        return m_mesh.get();
    }

    eng::NullRenderDevice m_device;
    std::string m_strDir;
    std::string m_strTexture;
    // Holds a reference of its own, which keeps the mesh alive until TearDown resets it.
    eng::RefPtr<CCustomMesh> m_mesh;
};

TEST_F(CustomMeshTest, HorizontalLineHasItsRightEdgeBelow)
{
    CCustomMesh* pMesh = Mesh();
    ASSERT_NE(pMesh, nullptr);
    pMesh->GenerateLine({100, 100}, {200, 100});
    // Ten equal steps with both ends included make 11 samples; a line of 100 puts them 10 apart.
    ASSERT_EQ(pMesh->GetCenterPoints().size(), 11u);
    for (int k = 0; k < 11; ++k) {
        EXPECT_FLOAT_EQ(pMesh->GetCenterPoints()[k].x, 100.0f + 10.0f * k);
        EXPECT_FLOAT_EQ(pMesh->GetCenterPoints()[k].y, 100.0f);
        // The edges run 20 to either side of the centre line. With y up and the line going right,
        // its right-hand side is below: 100 - 20 = 80.
        EXPECT_EQ(pMesh->GetRightEdge()[k], (SFloatPoint{100.0f + 10.0f * k, 80.0f}));
        EXPECT_EQ(pMesh->GetLeftEdge()[k], (SFloatPoint{100.0f + 10.0f * k, 120.0f}));
    }
    EXPECT_EQ(pMesh->GetVertexCount(), 22);
    EXPECT_EQ(pMesh->contentSize(), (eng::Size{100.0f, 40.0f}));
    // The node sits at the middle of the strip's bounds, which run from 100 to 200 across and from
    // 80 to 120 up.
    EXPECT_EQ(pMesh->position(), (eng::Vec2{150.0f, 100.0f}));
    // Vertices relative to the lower-left bound, right point first in every pair.
    EXPECT_FLOAT_EQ(pMesh->GetVertices()[0], 0.0f);
    EXPECT_FLOAT_EQ(pMesh->GetVertices()[1], 0.0f);
    EXPECT_FLOAT_EQ(pMesh->GetVertices()[2], 0.0f);
    EXPECT_FLOAT_EQ(pMesh->GetVertices()[3], 40.0f);
    // Two floats per vertex, so index 42 is the x of vertex 21, the last left point: 200 less the
    // lower bound of 100.
    EXPECT_FLOAT_EQ(pMesh->GetVertices()[42], 100.0f);
}

TEST_F(CustomMeshTest, EdgesFollowTheDirection)
{
    struct SCase {
        SFloatPoint start;
        SFloatPoint end;
        SFloatPoint firstRight;
        SFloatPoint firstLeft;
    };
    // On a diagonal the offset of 20 splits into 14.14 per axis. 114.14 becomes 114 and 85.86
    // becomes 86, so edge points are rounded to the nearest whole number, not cut off.
    const SCase kCases[] = {
        {{100, 100}, {100, 200}, {120, 100}, {80, 100}},  // upwards: right edge at x + 20
        {{100, 200}, {100, 100}, {80, 200}, {120, 200}},  // downwards
        {{200, 100}, {100, 100}, {200, 120}, {200, 80}},  // leftwards
        {{100, 100}, {200, 200}, {114, 86}, {86, 114}},   // up and right, 45 degrees
        {{100, 100}, {0, 0}, {86, 114}, {114, 86}},       // down and left
        {{50, 50}, {50, 50}, {70, 50}, {30, 50}},         // zero length counts as upwards
    };
    for (const SCase& c : kCases) {
        Mesh()->GenerateLine(c.start, c.end);
        EXPECT_EQ(Mesh()->GetRightEdge().front(), c.firstRight) << c.end.x << "," << c.end.y;
        EXPECT_EQ(Mesh()->GetLeftEdge().front(), c.firstLeft) << c.end.x << "," << c.end.y;
        // The last sample has to hit the end exactly, also for the line of zero length.
        EXPECT_EQ(Mesh()->GetCenterPoints().back(), c.end);
    }
}

TEST_F(CustomMeshTest, SamplesAreNotRoundedButEdgesAre)
{
    Mesh()->GenerateLine({10.5f, 20.25f}, {13.5f, 23.25f});
    // Each of the ten steps moves 0.3 on both axes: 10.5 becomes 10.8 and 20.25 becomes 20.55.
    EXPECT_FLOAT_EQ(Mesh()->GetCenterPoints()[1].x, 10.8f);
    EXPECT_FLOAT_EQ(Mesh()->GetCenterPoints()[1].y, 20.55f);
    for (const SFloatPoint& point : Mesh()->GetRightEdge()) {
        // The casts drop the fraction, so the two sides are equal only for whole numbers.
        EXPECT_EQ(point.x, static_cast<float>(static_cast<int>(point.x)));
        EXPECT_EQ(point.y, static_cast<float>(static_cast<int>(point.y)));
    }
}

TEST_F(CustomMeshTest, LengthsScaleWithTheContentScaleFactor)
{
    eng::context().display().setContentScaleFactor(2.0f);
    Mesh()->GenerateLine({100, 100}, {200, 100});
    // The half-width of 20 is divided by the factor: 100 - 10 = 90.
    EXPECT_EQ(Mesh()->GetRightEdge().front(), (SFloatPoint{100.0f, 90.0f}));
    // The texture is 32 points wide now: 96 points repeat it three times.
    Mesh()->GenerateLine({100, 100}, {196, 100});
    // Index 40 is the u of vertex 20, the right point of the last pair: 96 / 32 = 3.
    EXPECT_FLOAT_EQ(Mesh()->GetTexCoords()[2 * 20], 3.0f);
}

TEST_F(CustomMeshTest, TextureRepeatsAlongTheLine)
{
    Mesh()->GenerateLine({100, 100}, {200, 100});
    const float* pUV = Mesh()->GetTexCoords();
    for (int i = 0; i < 22; ++i) {
        // The integer division gives the pair's number, so both points of a pair share one u,
        // which grows by 10 / 64 from pair to pair.
        EXPECT_NEAR(pUV[2 * i], (i / 2) * 10.0f / kTextureWidth, 1e-5f) << i;
        // Even vertices are right points and lie at v = 1, odd ones are left points at v = 0.
        EXPECT_FLOAT_EQ(pUV[2 * i + 1], i % 2 == 0 ? 1.0f : 0.0f) << i;
    }
    EXPECT_FLOAT_EQ(pUV[2 * 20], 100.0f / kTextureWidth);
    // Twice the texture's width: the texture shows twice.
    Mesh()->GenerateLine({0, 0}, {2.0f * kTextureWidth, 0});
    EXPECT_FLOAT_EQ(Mesh()->GetTexCoords()[2 * 20], 2.0f);
    EXPECT_FLOAT_EQ(Mesh()->GetTexCoords()[2 * 21], 2.0f);
}

TEST_F(CustomMeshTest, TheLongerEdgeSetsTheTextureCoordinates)
{
    // Points alternate right and left: the right edge runs 10 and the left one 30. Both points of
    // the second pair take u from the longer, 30 / 64. The next set turns it round with 40 on the
    // right.
    Mesh()->SetMeshPoints({{0, 0}, {0, 10}, {10, 0}, {30, 10}});
    const float* pUV = Mesh()->GetTexCoords();
    EXPECT_FLOAT_EQ(pUV[4], 30.0f / kTextureWidth);
    EXPECT_FLOAT_EQ(pUV[6], 30.0f / kTextureWidth);
    Mesh()->SetMeshPoints({{0, 0}, {0, 10}, {40, 0}, {30, 10}});
    pUV = Mesh()->GetTexCoords();
    EXPECT_FLOAT_EQ(pUV[4], 40.0f / kTextureWidth);
    EXPECT_FLOAT_EQ(pUV[6], 40.0f / kTextureWidth);
}

TEST_F(CustomMeshTest, OddOrNoPointsGetNoTextureCoordinates)
{
    // The third point has no partner. It still counts as a vertex, but all six coordinate values
    // stay zero.
    Mesh()->SetMeshPoints({{0, 0}, {0, 10}, {50, 0}});
    EXPECT_EQ(Mesh()->GetVertexCount(), 3);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(Mesh()->GetTexCoords()[i], 0.0f);
    }
    // An empty list must also clear the three vertices set before.
    Mesh()->SetMeshPoints({});
    EXPECT_EQ(Mesh()->GetVertexCount(), 0);
}

TEST_F(CustomMeshTest, VertexColoursFollowColourAndOpacity)
{
    Mesh()->GenerateLine({0, 0}, {50, 0});
    // Set after the line was generated, so the colour array has to follow without the line being
    // built again.
    Mesh()->setColor({10, 20, 30});
    Mesh()->setOpacity(40);
    const uint8_t* pColors = Mesh()->GetColors();
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(pColors[4 * i], 10);
        EXPECT_EQ(pColors[4 * i + 1], 20);
        EXPECT_EQ(pColors[4 * i + 2], 30);
        EXPECT_EQ(pColors[4 * i + 3], 40);
    }
    // A parent that cascades its opacity reaches the vertices too.
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(Mesh());
    parent->setOpacity(128);
    // The mesh's own 40 is scaled by the parent's 128 out of 255, which gives 20.
    EXPECT_EQ(Mesh()->GetColors()[3], 20);
    // Detached while the parent still exists, because the fixture keeps the mesh beyond this test
    // body.
    Mesh()->removeFromParent();
}

TEST_F(CustomMeshTest, DrawsOneTexturedStripWithRepeatingTexture)
{
    CCustomMesh* pMesh = Mesh();
    const eng::TextureParams params = pMesh->GetTexture()->texParameters();
    EXPECT_EQ(params.wrapS, 10497u);
    EXPECT_EQ(params.wrapT, 10497u);
    EXPECT_EQ(params.minFilter, 9987u);
    EXPECT_EQ(params.magFilter, 9729u);
    EXPECT_TRUE(pMesh->GetTexture()->hasMipmaps());

    eng::Renderer renderer(m_device);
    auto drawFrame = [&]() {
        // Cleared for every frame, so the draws returned belong to that frame alone.
        m_device.clearRecord();
        renderer.beginFrame();
        pMesh->visit(renderer, eng::Mat4(), 0);
        renderer.render(640, 960);
        return m_device.draws();
    };
    EXPECT_TRUE(drawFrame().empty()) << "no vertices yet";
    pMesh->GenerateLine({100, 100}, {300, 300});
    const std::vector<eng::NullRenderDevice::Draw> draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].mesh);
    EXPECT_EQ(draws[0].vertexCount, 22);
    EXPECT_EQ(draws[0].texture, pMesh->GetTexture()->handle());
    EXPECT_EQ(draws[0].program, eng::ShaderProgram::PositionTextureColor);
    EXPECT_EQ(draws[0].blendFunc, (eng::BlendFunc{770, 771}));
    // The renderer's own counts have to agree with what the device recorded.
    EXPECT_EQ(renderer.stats().drawCalls, 1u);
    EXPECT_EQ(renderer.stats().vertices, 22u);
}

TEST_F(CustomMeshTest, WithoutItsTextureTheMeshStillTracesButDrawsNothing)
{
    std::vector<std::string> vecLines;
    eng::setLogSink([&vecLines](const std::string& line) { vecLines.push_back(line); });
    eng::RefPtr<CCustomMesh> mesh(CCustomMesh::createMesh("no_such_line.png"));
    // The sink refers to the local vecLines, so it is taken out before any ASSERT can leave the
    // test.
    eng::setLogSink(nullptr);
    ASSERT_NE(mesh.get(), nullptr);
    ASSERT_FALSE(vecLines.empty());
    // Only the last line is compared, so other messages may come before it.
    EXPECT_EQ(vecLines.back(), "Line mesh texture missing: no_such_line.png");
    mesh->GenerateLine({0, 0}, {100, 0});
    EXPECT_EQ(mesh->GetCenterPoints().size(), 11u);
    eng::Renderer renderer(m_device);
    m_device.clearRecord();
    mesh->visit(renderer, eng::Mat4(), 0);
    renderer.render(640, 960);
    // The mesh has a full line by now, so it is the missing texture that keeps it from drawing.
    EXPECT_TRUE(m_device.draws().empty());
}

}  // namespace
