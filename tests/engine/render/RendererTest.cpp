// The renderer's ordering, batching and statistics, checked on the null device.
#include "engine/platform/ContextSetup.h"
#include "engine/runtime/Stage.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Image.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace eng;

namespace {

// Checks how queued draws become device draws: in which order, in how many batches and with which
// vertices. A test puts nodes into the fixture's scene; visit() queues their commands, render()
// sorts and batches them, and a null device records the result. Tests that need vertex positions
// use a device that keeps them, with a Renderer of their own. The fixture's textures live on its
// own device, so that device is installed before the first texture is made and removed after the
// last one is gone.
Image pixels(int w, int h) {
  Image image;
  image.width = w;
  image.height = h;
  image.premultiplied = true;
  image.rgba.assign(size_t(w) * h * 4, 255);
  return image;
}

class RendererTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::useRenderDevice(&device);
    a = Texture::create(pixels(4, 4));
    b = Texture::create(pixels(8, 8));
    scene = Scene::create();
  }
  // The scene goes first because its sprites use the textures. Draining the pool drops the
  // references still waiting there, so the textures are freed while their device is still
  // installed.
  void TearDown() override {
    scene = nullptr;
    a = nullptr;
    b = nullptr;
    context().autoreleasePool().drain();
    eng::useRenderDevice(nullptr);
  }
  // The scene owns the sprite; the returned pointer is for further changes by the test.
  Sprite* add(Texture* texture, float globalZ = 0) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setGlobalZOrder(globalZ);
    scene->addChild(sprite);
    return sprite;
  }
  // Draws one frame from a clean record. The reference points to the renderer's own statistics, so
  // tests that read several values copy them.
  const RenderStats& draw() {
    device.clearRecord();
    renderer.beginFrame();
    scene->visit(renderer, Mat4::IDENTITY, 0);
    renderer.render(640, 960);
    return renderer.stats();
  }

  // Declared before the renderer that refers to it, and so destroyed after it.
  NullRenderDevice device;
  Renderer renderer{device};
  RefPtr<Texture> a, b;
  RefPtr<Scene> scene;
};

TEST_F(RendererTest, TexturesLiveOnTheDeviceWhileHeld) {
  EXPECT_EQ(2u, device.textures().size());
  EXPECT_EQ(4, device.textures().at(a->handle()).width);
  b = nullptr;
  // Dropping the RefPtr is not enough, since the pool may still hold a reference from the
  // creation.
  context().autoreleasePool().drain();
  EXPECT_EQ(1u, device.textures().size());
}

// Five quads of four vertices make 20, all in one draw.
TEST_F(RendererTest, BatchesConsecutiveQuadsSharingTextureProgramAndBlend) {
  for (int i = 0; i < 5; ++i) add(a.get());
  const RenderStats stats = draw();
  EXPECT_EQ(1u, stats.drawCalls);
  EXPECT_EQ(20u, stats.vertices);
  ASSERT_EQ(1u, device.draws().size());
  EXPECT_EQ(a->handle(), device.draws()[0].texture);
}

// The five draws are a, b, a, a with another blend, and the layer with another program. The later
// a does not join the first, because b lies between them and the tree order has to be kept.
TEST_F(RendererTest, BreaksBatchesOnTextureBlendAndProgramChanges) {
  add(a.get());
  add(b.get());
  add(a.get());
  add(a.get())->setBlendFunc(BlendFunc::additive());
  scene->addChild(ColorLayer::create({1, 2, 3, 255}, 10, 10));
  EXPECT_EQ(5u, draw().drawCalls);
}

// Each step changes the sprite between two frames; its draw must follow with texture and blend.
TEST_F(RendererTest, SpriteDrawsWithTheTextureAndBlendOfItsLatestChange) {
  // Marked as not premultiplied, so the sprite has to switch to the straight blend by itself when
  // it gets this texture.
  Image straightPixels = pixels(2, 2);
  straightPixels.premultiplied = false;
  RefPtr<Texture> straight(Texture::create(straightPixels));
  Sprite* sprite = add(a.get());
  struct Step {
    const char* what;
    std::function<void()> change;
    uint32_t texture;  // 0: nothing drawn
    BlendFunc blendFunc;
  };
  // The steps build on each other. Once a blend has been set by hand it stays: the frame of b is
  // premultiplied, yet the sprite keeps the additive blend, even with no frame at all.
  const Step steps[] = {
      {"premultiplied texture", [] {}, a->handle(), BlendFunc::premultiplied()},
      {"straight texture", [&] { sprite->setTexture(straight.get()); }, straight->handle(), BlendFunc::straight()},
      {"blend set", [&] { sprite->setBlendFunc(BlendFunc::additive()); }, straight->handle(), BlendFunc::additive()},
      {"frame of another texture", [&] { sprite->setSpriteFrame(SpriteFrame::createWithTexture(b.get())); },
       b->handle(), BlendFunc::additive()},
      {"no frame", [&] { sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr)); }, 0, BlendFunc::additive()},
  };
  for (const Step& step : steps) {
    step.change();
    draw();
    if (!step.texture) {
      EXPECT_TRUE(device.draws().empty()) << step.what;
      continue;
    }
    ASSERT_EQ(1u, device.draws().size()) << step.what;
    EXPECT_EQ(step.texture, device.draws()[0].texture) << step.what;
    EXPECT_EQ(step.blendFunc, device.draws()[0].blendFunc) << step.what;
    EXPECT_EQ(step.blendFunc, sprite->blendFunc()) << step.what;
  }
}

// The two sprites at 5 tie, and the tie is settled by the order in which they were added: a before
// b. That brings both a quads together.
TEST_F(RendererTest, SortsByGlobalZThenTreeOrder) {
  add(a.get(), 5);
  add(b.get(), -1);
  add(a.get(), 0);
  add(b.get(), 5);
  draw();
  // b(-1), then a(0) and a(5) batched together, then b(5).
  ASSERT_EQ(3u, device.draws().size());
  const uint32_t expected[3] = {b->handle(), a->handle(), b->handle()};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i], device.draws()[size_t(i)].texture) << i;
  // Two quads of four vertices: a(0) and a(5).
  EXPECT_EQ(8, device.draws()[1].vertexCount);
}

TEST_F(RendererTest, CustomCommandDrawsInPlaceAndCounts) {
  struct MeshNode : Node {
    // The queue gets a pointer to this command, so it must live until render(); being a member, it
    // does. The same goes for the positions that the callback hands over.
    CustomCommand command;
    float positions[6] = {0, 0, 10, 0, 0, 10};
    MeshNode() {
      // Runs when render() reaches the command, not when it is queued, and gets the transform that
      // draw() passed to init().
      command.setCallback([this](Renderer& r, const Mat4& t) {
        MeshDraw mesh;
        mesh.primitive = Primitive::Triangles;
        mesh.vertexCount = 3;
        mesh.positions = positions;
        mesh.program = ShaderProgram::PositionColor;
        mesh.transform = t.m;
        r.drawMesh(mesh);
      });
    }
    void draw(Renderer& r, const Mat4& t, uint32_t) override {
      // Set anew in each frame, as the z-order and the transform may have changed.
      command.init(globalZOrder(), t);
      r.addCommand(&command);
    }
  };
  add(a.get());
  auto* mesh = new MeshNode();
  scene->addChild(mesh);
  // Gives up the reference from new, so that the scene is the owner.
  mesh->release();
  add(a.get());
  const RenderStats stats = draw();
  // The mesh lies between two quads of the same texture and keeps them from being joined, which
  // makes three draws.
  EXPECT_EQ(3u, stats.drawCalls);
  // 4 + 3 + 4: a quad, the triangle and a quad.
  EXPECT_EQ(11u, stats.vertices);
  ASSERT_EQ(3u, device.draws().size());
  EXPECT_TRUE(device.draws()[1].mesh);
}

// Keeps every vertex the renderer sends, in order.
struct VertexCapture : NullRenderDevice {
  std::vector<QuadVertex> vertices;
  void drawQuads(const QuadVertex* v, int n, uint32_t t, ShaderProgram p, BlendFunc f) override {
    // The n counts quads, so 4 * n vertices are taken. They are added to those of earlier calls,
    // so a test that draws several frames has to clear the list itself.
    vertices.insert(vertices.end(), v, v + 4 * n);
    NullRenderDevice::drawQuads(v, n, t, p, f);
  }
};

TEST_F(RendererTest, QuadsOutOfQueueOrderAreCopiedIntoTheirBatch) {
  // Queued a(z 1) at x 100, b(z 2), a(z 0) at x 300: the two a quads batch, the later one first.
  add(a.get(), 1)->setPosition(100, 0);
  add(b.get(), 2)->setPosition(200, 0);
  add(a.get(), 0)->setPosition(300, 0);
  VertexCapture capture;
  Renderer local(capture);
  scene->visit(local, Mat4::IDENTITY, 0);
  local.render(640, 960);
  ASSERT_EQ(2u, capture.draws().size());
  ASSERT_EQ(12u, capture.vertices.size());
  // The first vertex of a quad is its lower left corner. Half the width is taken off the position:
  // 300 - 2 = 298, 100 - 2 = 98, and 200 - 4 = 196 for b.
  const float expectedLeft[3] = {298, 98, 196};  // b is 8 x 8
  for (int q = 0; q < 3; ++q) EXPECT_FLOAT_EQ(expectedLeft[q], capture.vertices[size_t(q) * 4].x) << q;
}

// Neighbours from one texture share a batch, but each global z-order keeps its place in the sort.
TEST_F(RendererTest, NeighboursOfAnotherZOrderAreSortedApart) {
  add(a.get(), 1)->setPosition(100, 0);
  add(a.get(), 0)->setPosition(300, 0);
  add(a.get(), 0)->setPosition(500, 0);
  VertexCapture capture;
  Renderer local(capture);
  for (int frame = 0; frame < 2; ++frame) {  // the second with the vertex buffer grown
    capture.clearRecord();
    // clearRecord() empties the base device's record but not this list.
    capture.vertices.clear();
    scene->visit(local, Mat4::IDENTITY, 0);
    local.render(640, 960);
    ASSERT_EQ(1u, capture.draws().size()) << frame;
    ASSERT_EQ(12u, capture.vertices.size()) << frame;
    // The two at z 0 come first in tree order, 300 and 500, and then the one at z 1. With one
    // texture it is still a single draw.
    const float expectedLeft[3] = {298, 498, 98};
    for (int q = 0; q < 3; ++q) EXPECT_FLOAT_EQ(expectedLeft[q], capture.vertices[size_t(q) * 4].x) << frame << q;
  }
}

// A container that groups its pieces by texture regroups only what it queued: the piece before it
// batches with the container's pieces of the same texture, the piece after it comes after them all.
TEST_F(RendererTest, GroupedContainerRegroupsItsOwnPieces) {
  add(a.get())->setPosition(100, 0);
  Node* grid = Node::create();
  // Turns the order of the pieces from a, b, a into a, a, b. Overlapping pieces of different
  // textures could change places on the screen, which is the price of fewer batches.
  grid->setGroupsDrawsByTexture(true);
  scene->addChild(grid);
  const std::pair<Texture*, float> pieces[] = {{a.get(), 200}, {b.get(), 300}, {a.get(), 400}};
  for (const auto& [texture, x] : pieces) {
    Sprite* piece = Sprite::createWithTexture(texture);
    piece->setPosition(x, 0);
    grid->addChild(piece);
  }
  add(a.get())->setPosition(500, 0);
  VertexCapture capture;
  Renderer local(capture);
  for (int frame = 0; frame < 2; ++frame) {
    capture.clearRecord();
    capture.vertices.clear();
    scene->visit(local, Mat4::IDENTITY, 0);
    local.render(640, 960);
    // The count alone does not show the grouping: without it, 100 and 200, then 300, then 400 and
    // 500 would be three draws as well. The order of the corners below tells them apart.
    ASSERT_EQ(3u, capture.draws().size()) << frame;
    EXPECT_EQ(a->handle(), capture.draws()[0].texture) << frame;
    ASSERT_EQ(20u, capture.vertices.size()) << frame;
    const float expectedLeft[5] = {98, 198, 398, 296, 498};  // b is 8 x 8
    for (int q = 0; q < 5; ++q) EXPECT_FLOAT_EQ(expectedLeft[q], capture.vertices[size_t(q) * 4].x) << frame << q;
  }
}

// Every step changes the scene between two frames; the sprite's first corner must follow, and all
// four corners must be where the node's own transforms put them.
TEST_F(RendererTest, WorldTransformsFollowEveryChangeBetweenFrames) {
  Node* grandparent = Node::create();
  scene->addChild(grandparent);
  Node* parent = Node::create();
  grandparent->addChild(parent);
  Sprite* sprite = Sprite::createWithTexture(a.get());  // 4 x 4, anchored at its centre
  parent->addChild(sprite);
  VertexCapture capture;
  Renderer local(capture);
  Mat4 root = Mat4::IDENTITY;
  // Draws one frame and returns its first vertex, or -1, -1 if nothing was drawn. Steps also call
  // it midway, to let a frame pass while a node is hidden.
  const auto firstCorner = [&] {
    capture.vertices.clear();
    scene->visit(local, root, 0);
    local.render(640, 960);
    return capture.vertices.empty() ? Vec2(-1, -1) : Vec2(capture.vertices[0].x, capture.vertices[0].y);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec2 corner;
  };
  // Each step starts from the state the last one left. With the parent at 10, 20 and scale 2, the
  // sprite's corner at -2, -2 lands at 10 - 4 = 6 and 20 - 4 = 16; half a turn makes it 14, 24.
  const Step steps[] = {
      {"at rest", [] {}, {-2, -2}},
      {"parent moved", [&] { parent->setPosition(10, 20); }, {8, 18}},
      {"parent scaled", [&] { parent->setScale(2); }, {6, 16}},
      {"parent rotated half a turn", [&] { parent->setRotation(180); }, {14, 24}},
      {"rotation undone", [&] { parent->setRotation(0); }, {6, 16}},
      {"hidden while the grandparent moved, then shown", [&] {
         // Frames pass while the parent is hidden and the grandparent moves, so the change must
         // still be noticed when the parent is shown again: 6 + 20 = 26.
         parent->setVisible(false);
         firstCorner();
         grandparent->setPosition(20, 0);
         firstCorner();
         parent->setVisible(true);
       }, {26, 16}},
      {"the root visited under another matrix", [&] { root = Mat4::fromAffine({1, 0, 0, 1, 100, 0}); }, {126, 16}},
      {"the sprite moved", [&] { sprite->setPosition(1, 1); }, {128, 18}},
      {"the sprite scaled", [&] { sprite->setScale(0.5f); }, {130, 20}},
      {"the scaled sprite moved", [&] { sprite->setPosition(2, 1); }, {132, 20}},
      {"the sprite anchored at its corner", [&] { sprite->setAnchorPoint({0, 0}); }, {134, 22}},
      {"hidden while the parent turned, then shown", [&] {
         // The same for a turn of the parent: the sprite's corner at 2, 1 is scaled to 4, 2 and
         // turned round, so 130 - 4 = 126 and 20 - 2 = 18.
         sprite->setVisible(false);
         firstCorner();
         parent->setRotation(180);
         firstCorner();
         sprite->setVisible(true);
       }, {126, 18}},
      {"moved to the grandparent", [&] {
         // Keeps the sprite alive between the two parents, as the old one may hold its last
         // reference.
         RefPtr<Node> keep(sprite);
         sprite->removeFromParent();
         grandparent->addChild(sprite);
       }, {122, 1}},
  };
  for (const Step& step : steps) {
    step.change();
    const Vec2 corner = firstCorner();
    EXPECT_NEAR(step.corner.x, corner.x, 1e-4) << step.what;
    EXPECT_NEAR(step.corner.y, corner.y, 1e-4) << step.what;
    const Quad& q = sprite->quad();
    // Lists the corners in the order in which the renderer sends them, so the index fits both
    // arrays.
    const QuadVertex* local[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    ASSERT_EQ(4u, capture.vertices.size()) << step.what;
    for (size_t i = 0; i < 4; ++i) {
      const Vec2 world = sprite->convertToWorldSpace(Vec2(local[i]->x, local[i]->y));
      // convertToWorldSpace() knows the nodes' transforms but not the matrix given to visit().
      // That one is a pure shift here, so adding its translation, m[12] and m[13], is enough.
      EXPECT_NEAR(world.x + root.m[12], capture.vertices[i].x, 1e-4) << step.what << ", corner " << i;
      EXPECT_NEAR(world.y + root.m[13], capture.vertices[i].y, 1e-4) << step.what << ", corner " << i;
    }
  }
}

// The sprite's corner is at 10 - 2 = 8 in the parent, which gives 8 * 2 + 100 = 116 and 8 * 2 + 50
// = 66.
TEST_F(RendererTest, TransformsQuadsIntoWorldSpace) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  scene->addChild(parent);
  Sprite* sprite = Sprite::createWithTexture(a.get());
  sprite->setPosition(10, 10);
  parent->addChild(sprite);
  struct Capture : NullRenderDevice {
    QuadVertex first{};
    void drawQuads(const QuadVertex* v, int n, uint32_t t, ShaderProgram p, BlendFunc f) override {
      first = v[0];
      NullRenderDevice::drawQuads(v, n, t, p, f);
    }
  } capture;
  Renderer local(capture);
  scene->visit(local, Mat4::IDENTITY, 0);
  local.render(640, 960);
  // Sprite 4x4 anchored at its centre: bottom-left corner at (8, 8) in the parent, scaled by 2.
  EXPECT_FLOAT_EQ(116, capture.first.x);
  EXPECT_FLOAT_EQ(66, capture.first.y);
}

}  // namespace
