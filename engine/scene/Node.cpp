#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Display.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

uint8_t multiplyChannel(uint8_t value, uint8_t parent) {
  return static_cast<uint8_t>((static_cast<unsigned>(value) * parent + 127) / 255);
}


// out = parent * Mat4::fromAffine(local), summed in the same order as Mat4's product but without
// the products by the zeros and ones of an affine matrix. The inputs are copied first so that the
// compiler knows `out` does not overlap them and works a column at a time.
void timesAffine(const Mat4& parent, const AffineTransform& local, Mat4& out) {
  const Mat4 p = parent;
  const AffineTransform t = local;
  for (int row = 0; row < 4; ++row) {
    out.m[row] = p.m[row] * t.a + p.m[4 + row] * t.b;
    out.m[4 + row] = p.m[row] * t.c + p.m[4 + row] * t.d;
    out.m[8 + row] = p.m[8 + row];
    out.m[12 + row] = p.m[row] * t.tx + p.m[4 + row] * t.ty + p.m[12 + row];
  }
}

// The translation column of timesAffine(parent, local, out) alone (`translation` being local's tx,
// ty), summed the same way: for a node that only moved, under a parent whose world transform stayed.
// Summed into locals first, so that the compiler knows the stores do not change what it reads.
void translateAffine(const Mat4& parent, Vec2 translation, Mat4& out) {
  const float tx = translation.x, ty = translation.y;
  float column[4];
  for (int row = 0; row < 4; ++row) column[row] = parent.m[row] * tx + parent.m[4 + row] * ty + parent.m[12 + row];
  std::copy_n(column, 4, out.m + 12);
}

// A snapshot of the children, so that callbacks may change the tree while we walk it.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
  return std::vector<RefPtr<Node>>(children.begin(), children.end());
}
}  // namespace

Node* Node::create() {
  Node* node = new Node;
  node->autorelease();
  return node;
}

Node::Node()
    : m_scheduler(&context().scheduler()),
      m_actionManager(&context().actionManager()),
      m_eventDispatcher(&context().eventDispatcher()) {}

Node::~Node() {
  m_actionManager->removeAllActionsFromTarget(this);
  m_scheduler->unscheduleAllForTarget(this);
  m_eventDispatcher->removeListenersForNode(this);
  for (Node* child : m_children) {
    child->m_parent = nullptr;
    child->release();
  }
}

bool Node::init() { return true; }

// ---- Tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  if (child) addChild(child, child->m_localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder) {
  if (child) addChild(child, localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child || child == this) {
    log("Node::addChild: invalid child");
    return;
  }
  if (child->m_parent) {
    log("Node::addChild: child already has a parent");
    return;
  }
  child->retain();
  child->m_parent = this;
  child->m_localZOrder = localZOrder;
  child->m_tag = tag;
  child->m_arrival = m_nextArrival++;
  child->markTransformDirty();
  child->m_visitFlags |= kVisitWorldStale;  // the new parent's transform is another
  insertChild(child);
  m_eventDispatcher->treeChanged();
  child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
  child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
  if (m_running) child->onEnter();
}

void Node::insertChild(Node* child) {
  const auto before = [](const Node* a, const Node* b) {
    if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
    return a->m_arrival < b->m_arrival;
  };
  // Children mostly arrive in order: that needs no search through them (and no visit of their memory).
  if (m_children.empty() || !before(child, m_children.back())) {
    m_children.push_back(child);
    return;
  }
  m_children.insert(std::upper_bound(m_children.begin(), m_children.end(), child, before), child);
}

size_t Node::indexOfChild(const Node* child) const {
  const auto it = std::find(m_children.begin(), m_children.end(), child);
  return static_cast<size_t>(it - m_children.begin());
}

void Node::removeChild(Node* child, bool cleanup) {
  const size_t index = indexOfChild(child);
  if (index < m_children.size()) detachChild(index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = m_children[index];
  RefPtr<Node> guard(child);  // survive until the child is fully detached
  if (child->m_running) child->onExit();
  if (cleanup) child->cleanup();
  // onExit/cleanup may have changed the tree: find the child again (mostly where it was).
  const size_t now = index < m_children.size() && m_children[index] == child ? index : indexOfChild(child);
  if (now >= m_children.size()) return;
  m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(now));
  m_eventDispatcher->treeChanged();
  child->m_parent = nullptr;
  child->updateDisplayedColor(Color3B::WHITE);
  child->updateDisplayedOpacity(255);
  child->release();
}

Node* Node::childByTag(int tag) const {
  for (Node* child : m_children)
    if (child->m_tag == tag) return child;
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == m_localZOrder) return;
  m_localZOrder = z;
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(m_parent->indexOfChild(this)));
    m_parent->insertChild(this);
  }
  m_eventDispatcher->treeChanged();
}

void Node::setGlobalZOrder(float z) {
  if (z == m_globalZOrder) return;
  m_globalZOrder = z;
  m_eventDispatcher->treeChanged();
}

// ---- Geometry ---------------------------------------------------------------------------------

void Node::markLinearDirty() {
  m_linearDirty = true;
  m_visitFlags |= kVisitWorldStale;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (anchor == m_anchorPoint) return;
  m_anchorPoint = anchor;
  markLinearDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  if (ignore == m_ignoreAnchor) return;
  m_ignoreAnchor = ignore;
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  if (size == m_contentSize) return;
  m_contentSize = size;
  m_visitFlags |= kFlagContentSizeDirty;
  markLinearDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
  if (scaleX == m_scaleX) return;
  m_scaleX = scaleX;
  markLinearDirty();
}

void Node::setScaleY(float scaleY) {
  if (scaleY == m_scaleY) return;
  m_scaleY = scaleY;
  markLinearDirty();
}

void Node::setRotation(float degrees) {
  if (degrees == m_rotation) return;
  m_rotation = degrees;
  markLinearDirty();
}

void Node::setSkewX(float degrees) {
  if (degrees == m_skewX) return;
  m_skewX = degrees;
  markLinearDirty();
}

void Node::setSkewY(float degrees) {
  if (degrees == m_skewY) return;
  m_skewY = degrees;
  markLinearDirty();
}

// parent <- translate(position) * rotate * skew * scale * translate(-anchor) <- node
void Node::updateLinear() const {
  if (m_rotation == 0.0f && m_skewX == 0.0f && m_skewY == 0.0f) {
    m_transform.a = m_scaleX;
    m_transform.b = 0.0f;
    m_transform.c = 0.0f;
    m_transform.d = m_scaleY;
  } else {
    const float radians = m_rotation * kDegreesToRadians;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    // Clockwise rotation with y up.
    const AffineTransform rotate{cosR, -sinR, sinR, cosR, 0.0f, 0.0f};
    const AffineTransform skew{1.0f, std::tan(m_skewY * kDegreesToRadians),
                               std::tan(m_skewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f};
    const AffineTransform scale{m_scaleX, 0.0f, 0.0f, m_scaleY, 0.0f, 0.0f};
    const AffineTransform linear = rotate.concat(skew).concat(scale);
    m_transform.a = linear.a;
    m_transform.b = linear.b;
    m_transform.c = linear.c;
    m_transform.d = linear.d;
  }
  const Vec2 anchor = anchorPointInPoints();
  const AffineTransform& t = m_transform;
  m_anchorShift = Vec2(t.a * anchor.x + t.c * anchor.y + 0.0f, t.b * anchor.x + t.d * anchor.y + 0.0f);
  m_linearDirty = false;
}

const AffineTransform& Node::updateTransform() const {
  if (m_linearDirty) updateLinear();
  const Vec2 t = translation();
  m_transform.tx = t.x;
  m_transform.ty = t.y;
  m_transformDirty = false;
  return m_transform;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverse(); }

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - anchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + anchorPointInPoints());
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().apply(Rect(Vec2(), m_contentSize));
}

Rect Node::worldBoundingBox() const {
  return nodeToWorldTransform().apply(Rect(Vec2(), m_contentSize));
}

// ---- Visibility, colour and opacity --------------------------------------------------------

void Node::setVisible(bool visible) {
  // A hidden subtree is not visited, so its kept world transforms may have gone stale.
  if (visible && !m_visible) {
    m_visitFlags |= kFlagTransformDirty | kVisitWorldStale;
  }
  m_visible = visible;
}

void Node::setColor(const Color3B& color) {
  m_color = color;
  const bool inherit = m_parent && m_parent->m_cascadeColor;
  updateDisplayedColor(inherit ? m_parent->m_displayedColor : Color3B::WHITE);
}

void Node::setOpacity(uint8_t opacity) {
  m_opacity = opacity;
  const bool inherit = m_parent && m_parent->m_cascadeOpacity;
  updateDisplayedOpacity(inherit ? m_parent->m_displayedOpacity : 255);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  m_displayedColor = {multiplyChannel(m_color.r, parentColor.r),
                      multiplyChannel(m_color.g, parentColor.g),
                      multiplyChannel(m_color.b, parentColor.b)};
  const Color3B forChildren = m_cascadeColor ? m_displayedColor : Color3B::WHITE;
  for (Node* child : m_children) child->updateDisplayedColor(forChildren);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  m_displayedOpacity = multiplyChannel(m_opacity, parentOpacity);
  const uint8_t forChildren = m_cascadeOpacity ? m_displayedOpacity : 255;
  for (Node* child : m_children) child->updateDisplayedOpacity(forChildren);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (enabled == m_cascadeColor) return;
  m_cascadeColor = enabled;
  const Color3B forChildren = m_cascadeColor ? m_displayedColor : Color3B::WHITE;
  for (Node* child : m_children) child->updateDisplayedColor(forChildren);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (enabled == m_cascadeOpacity) return;
  m_cascadeOpacity = enabled;
  const uint8_t forChildren = m_cascadeOpacity ? m_displayedOpacity : 255;
  for (Node* child : m_children) child->updateDisplayedOpacity(forChildren);
}

// ---- Life cycle -------------------------------------------------------------------------------

void Node::onEnter() {
  m_running = true;
  resume();
  for (const RefPtr<Node>& child : snapshot(m_children))
    if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit() {
  pause();
  m_running = false;
  for (const RefPtr<Node>& child : snapshot(m_children))
    if (child->m_parent == this && child->m_running) child->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  m_eventDispatcher->removeListenersForNode(this);
  for (const RefPtr<Node>& child : snapshot(m_children)) child->cleanup();
}

// ---- Actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  m_actionManager->addAction(action, this, m_paused);
  return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
  if (action && action->target() == this) m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { m_actionManager->removeAllActionsByTag(tag, this); }

Action* Node::actionByTag(int tag) const { return m_actionManager->actionByTag(tag, this); }

size_t Node::numberOfRunningActions() const {
  return m_actionManager->numberOfRunningActions(this);
}

// ---- Schedules --------------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  m_scheduler->scheduleUpdate(this, priority, m_paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  m_scheduler->schedule(std::move(callback), this, interval, repeat, delay, m_paused, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  m_scheduler->scheduleOnce(std::move(callback), this, delay, m_paused, key);
}

void Node::unschedule(const std::string& key) { m_scheduler->unschedule(key, this); }

void Node::unscheduleAll() { m_scheduler->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return m_scheduler->isScheduled(key, this); }

void Node::update(float) {}

void Node::addEventListener(EventListener* listener) {
  m_eventDispatcher->addListener(listener, this);
}

void Node::pause() {
  m_paused = true;
  m_scheduler->pauseTarget(this);
  m_actionManager->pauseTarget(this);
  m_eventDispatcher->pauseListenersForNode(this);
}

void Node::resume() {
  m_paused = false;
  m_scheduler->resumeTarget(this);
  m_actionManager->resumeTarget(this);
  m_eventDispatcher->resumeListenersForNode(this);
}

// ---- Drawing ----------------------------------------------------------------------------------

void Node::draw(Renderer&, const Mat4&, uint32_t) {}

// Kept out of visit(), which then needs no room for a matrix of its own.
__attribute__((noinline)) bool Node::refreshWorldTransform(const Mat4& parentTransform) {
  Mat4 world;
  timesAffine(parentTransform, nodeToParentTransform(), world);
  if (world == m_worldTransform) return false;
  m_worldTransform = world;
  return true;
}

void Node::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!m_visible) return;
  const uint32_t own = m_visitFlags;
  m_visitFlags = 0;
  // The world transform is kept from the last visit while neither this node nor an ancestor moved.
  // The common cases need nothing but that, or its translation redone: given the parent's kept
  // transform, which did not change, while this node at most moved.
  if ((parentFlags & (kFlagGivenParentWorld | kFlagTransformDirty)) != kFlagGivenParentWorld ||
      (own & kVisitWorldStale)) {
    visitRefreshing(renderer, parentTransform, parentFlags, own);
    return;
  }
  // (A kept world transform means a kept rotate * skew * scale: only the translation can be due.)
  // m_transform itself is left to be brought up to date when asked for.
  if (own & kFlagTransformDirty)
    translateAffine(parentTransform, m_transformDirty ? translation() : Vec2(m_transform.tx, m_transform.ty),
                    m_worldTransform);
  drawSubtree(renderer, own & (kFlagTransformDirty | kFlagContentSizeDirty));
}

// visit() for the rest: a caller other than the parent's own visit (a root, a render target, a test)
// may hand in any matrix, which is checked against the kept transform; a moved parent, or a change
// to more than this node's position, needs the whole product.
__attribute__((noinline)) void Node::visitRefreshing(Renderer& renderer, const Mat4& parentTransform,
                                                     uint32_t parentFlags, uint32_t own) {
  uint32_t flags = ((parentFlags | own) & kFlagTransformDirty) | (own & kFlagContentSizeDirty);
  if (flags & kFlagTransformDirty)
    timesAffine(parentTransform, nodeToParentTransform(), m_worldTransform);
  else if (!(parentFlags & kFlagGivenParentWorld) && refreshWorldTransform(parentTransform))
    flags |= kFlagTransformDirty;
  drawSubtree(renderer, flags);
}

// Out of visit(), so that visiting a leaf saves and restores only what a leaf needs.
__attribute__((noinline)) void Node::drawWithChildren(Renderer& renderer, uint32_t flags) {
  const uint32_t childFlags = (flags & kFlagTransformDirty) | kFlagGivenParentWorld;
  const size_t firstCommand = m_groupDraws ? renderer.markGroup() : 0;

  size_t i = 0;
  for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i)
    m_children[i]->visit(renderer, m_worldTransform, childFlags);
  draw(renderer, m_worldTransform, flags);
  for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, m_worldTransform, childFlags);
  if (m_groupDraws) renderer.groupByTexture(firstCommand);
}

void Node::numberInDrawOrder(unsigned& counter) {
  size_t i = 0;
  for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i)
    m_children[i]->numberInDrawOrder(counter);
  m_eventOrder = counter++;
  for (; i < m_children.size(); ++i) m_children[i]->numberInDrawOrder(counter);
}

}  // namespace eng
