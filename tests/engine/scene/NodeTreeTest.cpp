// Children order, tags, visit order and colour/opacity cascading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Layer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Display.h"

namespace eng {
namespace {

// Records the draw order and the flags it was drawn with.
class Probe : public Node {
 public:
  // The caller keeps the list, which must outlive every visit, as the probe stores just a pointer
  // to it.
  static Probe* create(std::string name, std::vector<std::string>* drawn) {
    Probe* p = new Probe;
    p->m_label = std::move(name);
    p->m_drawn = drawn;
    p->autorelease();
    return p;
  }
  void draw(Renderer&, const Mat4&, uint32_t flags) override {
    m_drawn->push_back(m_label);
    // Overwritten by each draw, so it tells about the latest visit only. A node that is skipped
    // keeps its old value.
    lastFlags = flags;
  }
  uint32_t lastFlags = 0;

 private:
  std::string m_label;
  std::vector<std::string>* m_drawn = nullptr;
};

// Reads the children straight after they are changed, without a visit in between, so the order has
// to be right as soon as it is asked for.
std::vector<int> tagsOf(const Node* parent) {
  std::vector<int> tags;
  for (const Node* child : parent->children()) tags.push_back(child->tag());
  return tags;
}

TEST(NodeTree, ChildrenOrderByLocalZThenArrival) {
  Node* root = Node::create();
  root->addChild(Node::create(), 5, 1);
  root->addChild(Node::create(), -1, 2);
  root->addChild(Node::create(), 5, 3);
  root->addChild(Node::create(), 0, 4);
  root->addChild(Node::create(), -1, 5);
  // z -1 holds tags 2 and 5, z 0 holds 4, and z 5 holds 1 and 3, with arrival order inside each
  // group.
  EXPECT_EQ(tagsOf(root), (std::vector<int>{2, 5, 4, 1, 3}));
  root->childByTag(4)->setLocalZOrder(10);
  root->childByTag(2)->setLocalZOrder(5);  // keeps its arrival: between 1 and 3
  // Tag 5 is now alone at -1; tags 1, 2 and 3 share z 5 in order of arrival, and 4 is last at 10.
  EXPECT_EQ(tagsOf(root), (std::vector<int>{5, 1, 2, 3, 4}));
  context().autoreleasePool().drain();
}

TEST(NodeTree, TagsAndRemoval) {
  Node* root = Node::create();
  root->retain();
  Node* a = Node::create();
  a->setTag(7);
  a->setLocalZOrder(3);
  // The short form of addChild must not replace the tag and z-order that were set beforehand.
  root->addChild(a);  // keeps its own tag and z-order
  EXPECT_EQ(root->childByTag(7), a);
  EXPECT_EQ(a->localZOrder(), 3);
  EXPECT_EQ(a->parent(), root);
  root->addChild(Node::create(), 0, 8);
  // Removes a alone; the child with tag 8 stays and accounts for the count of 1.
  root->removeChildByTag(7);
  EXPECT_EQ(root->childByTag(7), nullptr);
  EXPECT_EQ(root->childCount(), 1u);
  root->removeAllChildren();
  EXPECT_EQ(root->childCount(), 0u);
  root->release();
  context().autoreleasePool().drain();
}

TEST(NodeTree, AddingAChildThatHasAParentIsRefused) {
  std::vector<std::string> lines;
  // The sink captures a local vector by reference, so it has to be taken off again before the test
  // returns.
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  Node* p1 = Node::create();
  Node* p2 = Node::create();
  Node* child = Node::create();
  p1->addChild(child);
  p2->addChild(child);
  setLogSink(nullptr);
  // The refused call leaves the child with its first parent and logs exactly one line.
  EXPECT_EQ(child->parent(), p1);
  EXPECT_EQ(lines, std::vector<std::string>{"Node::addChild: child already has a parent"});
  context().autoreleasePool().drain();
}

TEST(NodeTree, VisitDrawsNegativeZFirstThenSelfThenTheRestAndSkipsInvisible) {
  std::vector<std::string> drawn;
  Probe* root = Probe::create("root", &drawn);
  root->addChild(Probe::create("front", &drawn), 2);
  root->addChild(Probe::create("back", &drawn), -3);
  Probe* mid = Probe::create("mid", &drawn);
  root->addChild(mid, 0);
  // A z-order counts among siblings only: -1 puts this node behind mid, but still after root.
  mid->addChild(Probe::create("midBehind", &drawn), -1);
  Probe* hidden = Probe::create("hidden", &drawn);
  hidden->addChild(Probe::create("hiddenChild", &drawn));
  // The child of the hidden node is itself visible, so its absence shows that the whole subtree is
  // skipped.
  hidden->setVisible(false);
  root->addChild(hidden, 1);
  NullRenderDevice device;
  Renderer renderer(device);
  // The children of root come as -3, then root itself, then 0 and 2. mid repeats the same rule for
  // its own child.
  root->visit(renderer, Mat4::IDENTITY, 0);
  EXPECT_EQ(drawn, (std::vector<std::string>{"back", "root", "midBehind", "mid", "front"}));
  context().autoreleasePool().drain();
}

TEST(NodeTree, VisitFlagsTellWhetherTheTransformChanged) {
  std::vector<std::string> drawn;
  Probe* root = Probe::create("root", &drawn);
  Probe* child = Probe::create("child", &drawn);
  root->addChild(child);
  NullRenderDevice device;
  Renderer renderer(device);
  // A node that has never been visited counts as changed, so the first visit reports a dirty
  // transform.
  root->visit(renderer, Mat4::IDENTITY, 0);
  EXPECT_TRUE(child->lastFlags & Node::kFlagTransformDirty);
  // Nothing moved since the last visit, which must have cleared the flags.
  root->visit(renderer, Mat4::IDENTITY, 0);
  EXPECT_EQ(child->lastFlags, 0u);
  root->setPosition(5, 0);  // a parent's move dirties the child too
  root->visit(renderer, Mat4::IDENTITY, 0);
  // Compared for equality, so a move must not also report a changed content size.
  EXPECT_EQ(child->lastFlags, Node::kFlagTransformDirty);
  child->setContentSize(Size(4, 4));
  root->visit(renderer, Mat4::IDENTITY, 0);
  // Tested as a single bit, as other flags may come with it.
  EXPECT_TRUE(child->lastFlags & Node::kFlagContentSizeDirty);
  // Changes pass downwards only: the child's new size leaves its parent unflagged.
  EXPECT_EQ(root->lastFlags, 0u);
  context().autoreleasePool().drain();
}

TEST(NodeTree, OpacityAndColourCascadeOnlyWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(128);
  parent->setColor({255, 0, 128});
  // Cascading is off at first, so the parent's 128 does not reach the child.
  EXPECT_EQ(child->displayedOpacity(), 255);
  // Switching it on applies the values already set, with no need to set them again.
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->displayedOpacity(), 128);
  EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 128}));
  EXPECT_EQ(grandchild->displayedOpacity(), 255);  // the child does not cascade
  child->setCascadeOpacityEnabled(true);
  child->setOpacity(128);
  // The two opacities multiply: 128 * 128 / 255 is about 64.3, shown as 64. The grandchild is
  // itself at 255, so it shows the same 64.
  EXPECT_EQ(child->displayedOpacity(), 64);
  EXPECT_EQ(grandchild->displayedOpacity(), 64);
  Node* late = Node::create();
  child->addChild(late);
  // A node takes on the parent's opacity when it joins, and gets its own 255 back when it leaves.
  EXPECT_EQ(late->displayedOpacity(), 64);
  late->removeFromParent();
  EXPECT_EQ(late->displayedOpacity(), 255);
  context().autoreleasePool().drain();
}

TEST(NodeTree, SceneAndLayerCoverTheFrame) {
  // Set before anything is created, as the layer and the scene are expected to have this size from
  // the start.
  context().display().setFrameSize(Size(640, 960));
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->contentSize(), Size(640, 960));
  layer->setPosition(10, 20);  // places the bottom-left corner
  EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 640, 960));
  layer->setScale(0.5f);  // scales around the middle
  // The middle is at 10 + 320 = 330 and 20 + 480 = 500. Half of the scaled size of 320 x 480 is
  // taken off, which gives 170 and 260.
  EXPECT_EQ(layer->boundingBox(), Rect(170, 260, 320, 480));
  EXPECT_EQ(Scene::create()->contentSize(), Size(640, 960));
  context().autoreleasePool().drain();
}

}  // namespace
}  // namespace eng
