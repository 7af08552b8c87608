// Transforms, conversions and bounding boxes.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Rotations go through sine and cosine in floats, so results are compared within a tolerance.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

class NodeGeometry : public ::testing::Test {
 protected:
  // The tests hold plain pointers to autoreleased nodes, which stay valid until this drain.
  void TearDown() override { context().autoreleasePool().drain(); }
};

TEST_F(NodeGeometry, AnchorPointLandsOnThePosition) {
  Node* n = Node::create();
  n->setContentSize(Size(100, 50));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setPosition(200, 300);
  // The corner is the position less the anchor's share of the size: 200 - 0.5 * 100 = 150 and 300
  // - 0.5 * 50 = 275.
  EXPECT_EQ(n->boundingBox(), Rect(150, 275, 100, 50));
  expectNear(n->convertToWorldSpace(Vec2(50, 25)), Vec2(200, 300));
}

TEST_F(NodeGeometry, RotationIsClockwiseInDegrees) {
  Node* n = Node::create();
  n->setRotation(90.0f);
  expectNear(n->convertToWorldSpace(Vec2(10, 0)), Vec2(0, -10));  // +x turns to -y
  expectNear(n->convertToWorldSpace(Vec2(0, 10)), Vec2(10, 0));
}

TEST_F(NodeGeometry, ScaleAndSkew) {
  Node* n = Node::create();
  n->setScale(2.0f, 3.0f);
  expectNear(n->convertToWorldSpace(Vec2(1, 1)), Vec2(2, 3));
  // Each effect is reset before the next, so that only one acts at a time.
  n->setScale(1.0f);
  n->setSkewX(45.0f);
  // At 45 degrees the tangent is 1, so x shifts by the full height of 10.
  expectNear(n->convertToWorldSpace(Vec2(0, 10)), Vec2(10, 10));
  n->setSkewX(0.0f);
  n->setSkewY(45.0f);
  expectNear(n->convertToWorldSpace(Vec2(10, 0)), Vec2(10, 10));
}

TEST_F(NodeGeometry, WorldTransformsChainThroughParentsAndInvert) {
  Node* root = Node::create();
  root->setPosition(100, 100);
  root->setScale(2.0f);
  Node* child = Node::create();
  child->setPosition(10, 0);
  child->setRotation(180.0f);
  root->addChild(child);
  const Vec2 world = child->convertToWorldSpace(Vec2(5, 0));
  // The half turn makes 5 into -5, the child's position brings it to 5, the parent doubles it to
  // 10 and adds 100, giving 110.
  expectNear(world, Vec2(100 + 2 * (10 - 5), 100));
  expectNear(child->convertToNodeSpace(world), Vec2(5, 0));

  child->setContentSize(Size(4, 2));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  // The AR variants measure from the anchor point instead of the corner, and must undo each other.
  expectNear(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(Vec2(1, 1))), Vec2(1, 1));
  const Rect box = child->worldBoundingBox();
  // The anchor is the centre and lands at 100 + 2 * 10 = 120; the doubled width is 8, so the left
  // edge is 4 less, 116.
  EXPECT_NEAR(box.minX(), 100 + 2 * 10 - 4, 1e-4);
  EXPECT_NEAR(box.size.width, 8, 1e-4);
  EXPECT_NEAR(box.size.height, 4, 1e-4);
}

TEST_F(NodeGeometry, IgnoringTheAnchorPlacesTheCornerButKeepsTheCentreOfRotation) {
  Node* n = Node::create();
  n->setContentSize(Size(100, 100));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setIgnoreAnchorPointForPosition(true);
  n->setPosition(0, 0);
  EXPECT_EQ(n->boundingBox(), Rect(0, 0, 100, 100));
  // A square turned about its centre covers the same area. Turned about its corner, it would reach
  // down to y = -100.
  n->setRotation(90.0f);
  const Rect box = n->boundingBox();
  EXPECT_NEAR(box.minX(), 0.0f, 1e-4);
  EXPECT_NEAR(box.minY(), 0.0f, 1e-4);
}

TEST(Geometry, RectAndTransformBasics) {
  const Rect r(0, 0, 10, 10);
  // Edges belong to the rectangle, and so rectangles that merely touch at a corner intersect.
  EXPECT_TRUE(r.containsPoint(Vec2(10, 10)));
  EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 5)));
  EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));
  EXPECT_FALSE(r.intersectsRect(Rect(11, 0, 5, 5)));
  // x spans 0 to 21 and y spans -5 to 10, hence 21 by 15.
  EXPECT_EQ(r.unionWith(Rect(20, -5, 1, 1)), Rect(0, -5, 21, 15));
  // The determinant is 2 * 3 + 1 * 1 = 7, not zero, so an inverse exists.
  const AffineTransform t{2, 1, -1, 3, 5, 7};
  const Vec2 p(3, -4);
  const Vec2 back = t.inverse().apply(t.apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-5);
  EXPECT_NEAR(back.y, p.y, 1e-5);
  const Mat4 m = Mat4::fromAffine(t) * Mat4::fromAffine(t.inverse());
  EXPECT_NEAR(m.transformPoint(p).x, p.x, 1e-5);
  EXPECT_EQ((Vec2(3, 4).length()), 5.0f);
}

}  // namespace
}  // namespace eng
