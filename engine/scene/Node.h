// Node: the scene-graph element. A node owns (retains) its children, kept ordered by local z-order
// and then by the order they were added; it has a tag, a transform (position of the anchor point in
// the parent, anchor point relative to the content size, scale, rotation in degrees clockwise,
// skew in degrees), visibility, and a colour and opacity that may cascade to its children
// (displayed values). A node in the running scene "runs": it got onEnter() and its actions,
// schedules and listeners are live unless paused. Removing it with clean-up stops its actions,
// schedules and listeners. visit() draws the subtree through a Renderer; the node never touches GL.
// Main thread only.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefCounted.h"
#include "engine/base/Rect.h"

namespace eng {

class Action;
class ActionManager;
class EventDispatcher;
class EventListener;
class Renderer;
class Scheduler;

class Node : public RefCounted {
 public:
  static constexpr int kInvalidTag = -1;
  // Flags passed down by visit(): the transform of this node or an ancestor changed since the
  // last visit / the content size changed since the last visit.
  static constexpr uint32_t kFlagTransformDirty = 1u << 0;
  static constexpr uint32_t kFlagContentSizeDirty = 1u << 1;

  static Node* create();  // autoreleased
  // Second-phase initialisation for subclasses' factories (construct, init, autorelease);
  // returns false on failure. The base does nothing.
  virtual bool init();

  // Tree.
  // Adds and retains `child` (which must have no parent); it enters at once if this node runs.
  // addChild(child) keeps the child's own z-order and tag, addChild(child, z) its tag.
  // Subclasses that override the three-argument form add `using Node::addChild;`.
  virtual void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  Node* childByTag(int tag) const;  // the first child with the tag, or null
  const std::vector<Node*>& children() const { return m_children; }  // by (local z, arrival)
  size_t childCount() const { return m_children.size(); }
  Node* parent() const { return m_parent; }

  // Identity.
  void setTag(int tag) { m_tag = tag; }
  int tag() const { return m_tag; }

  // Ordering. The global z-order sorts draw commands across the whole scene (render module).
  void setLocalZOrder(int z);
  int localZOrder() const { return m_localZOrder; }
  void setGlobalZOrder(float z);
  float globalZOrder() const { return m_globalZOrder; }

  // Geometry.
  // Not virtual and inline: moving many nodes every frame is the common case. Compared as bits, in
  // one step (a change between 0 and -0 only redoes the transform).
  void setPosition(const Vec2& position) {
    if (std::bit_cast<uint64_t>(position) == std::bit_cast<uint64_t>(m_position)) return;
    m_position = position;
    markTransformDirty();
  }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& position() const { return m_position; }
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  virtual void setAnchorPoint(const Vec2& anchor);  // relative, (0,0) bottom-left, (1,1) top-right
  const Vec2& anchorPoint() const { return m_anchorPoint; }
  Vec2 anchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
  }
  // When set, position() places the bottom-left corner instead of the anchor point (the anchor
  // still is the centre of rotation and scale). Scene and Layer set it.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
  virtual void setContentSize(const Size& size);
  const Size& contentSize() const { return m_contentSize; }
  void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float scale() const { return m_scaleX; }  // the x scale
  float scaleX() const { return m_scaleX; }
  float scaleY() const { return m_scaleY; }
  virtual void setRotation(float degrees);
  float rotation() const { return m_rotation; }
  void setSkewX(float degrees);
  void setSkewY(float degrees);
  float skewX() const { return m_skewX; }
  float skewY() const { return m_skewY; }

  // Transforms and conversions.
  const AffineTransform& nodeToParentTransform() const {
    return m_transformDirty ? updateTransform() : m_transform;
  }
  AffineTransform parentToNodeTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;  // relative to the anchor point
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Rect boundingBox() const;       // content rectangle in the parent's space
  Rect worldBoundingBox() const;  // content rectangle in world space

  // Visibility, colour, opacity. Displayed values include the cascading parents'.
  virtual void setVisible(bool visible);
  bool isVisible() const { return m_visible; }
  virtual void setColor(const Color3B& color);
  const Color3B& color() const { return m_color; }
  const Color3B& displayedColor() const { return m_displayedColor; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t opacity() const { return m_opacity; }
  uint8_t displayedOpacity() const { return m_displayedOpacity; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

  // Life cycle. Overrides must call the base version.
  virtual void onEnter();    // the node joined the running scene (resumes it, then its children)
  virtual void onExit();     // the node left the running scene (pauses it, then its children)
  virtual void cleanup();    // stops actions, schedules and listeners, in the whole subtree
  bool isRunning() const { return m_running; }

  // Actions.
  Action* runAction(Action* action);  // returns the action; null is ignored
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* actionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // Schedules (the node is the target; keys are per node).
  void scheduleUpdate();                          // calls update(dt) every frame
  void scheduleUpdateWithPriority(int priority);  // lower runs first
  void unscheduleUpdate();
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAll();  // updates and timers
  bool isScheduled(const std::string& key) const;
  virtual void update(float dt);

  // Listeners bound to this node (scene-graph priority).
  void addEventListener(EventListener* listener);

  // Holds / restarts this node's actions, schedules and listeners (not its children's).
  // onExit() pauses and onEnter() resumes, so a node outside the running scene is paused.
  void pause();
  void resume();
  bool isPaused() const { return m_paused; }

  // Drawing. visit() draws the children with z < 0, then the node, then the rest (children are
  // always kept ordered); it skips invisible nodes. `flags` carries kFlag... bits for this node.
  // The world transform is kept from visit to visit and recomputed only when this node or an
  // ancestor moved (or the caller hands in a different matrix than the parent's).
  virtual void draw(Renderer& renderer, const Mat4& transform, uint32_t flags);
  virtual void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags);

  // When set, the quads this subtree queues are drawn grouped by texture (Renderer::groupByTexture):
  // for containers of pieces that do not overlap one another, such as the cells of a grid, so that
  // pictures from one sheet and frames from another take one draw call each instead of one per cell.
  void setGroupsDrawsByTexture(bool group) { m_groupDraws = group; }
  bool groupsDrawsByTexture() const { return m_groupDraws; }
  // Event dispatch support: position in the last front-to-back traversal.
  unsigned eventOrder() const { return m_eventOrder; }
  // Walks the subtree in draw order, numbering every node (used for scene-graph priority).
  void numberInDrawOrder(unsigned& counter);

  Scheduler& scheduler() const { return *m_scheduler; }
  ActionManager& actionManager() const { return *m_actionManager; }
  EventDispatcher& eventDispatcher() const { return *m_eventDispatcher; }

 protected:
  Node();
  ~Node() override;
  // Colour/opacity changes reach here so drawing nodes can refresh their vertex colours.
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  void markTransformDirty() {
    m_transformDirty = true;
    m_visitFlags |= kFlagTransformDirty;
  }

 private:
  friend class EventDispatcher;  // keeps the chain of this node's listeners

  void markLinearDirty();
  const AffineTransform& updateTransform() const;  // recomputes m_transform
  void updateLinear() const;                       // recomputes m_transform's rotate * skew * scale
  Vec2 translation() const {  // m_transform's tx, ty as they are due (a..d being up to date)
    Vec2 origin = m_position;
    if (m_ignoreAnchor) origin += anchorPointInPoints();
    // Translate so that the anchor point lands on `origin`.
    return Vec2(origin.x - m_anchorShift.x, origin.y - m_anchorShift.y);
  }
  bool refreshWorldTransform(const Mat4& parentTransform);  // from a caller other than the parent; changed?
  void visitRefreshing(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags, uint32_t own);
  // visit()'s drawing, with the world transform up to date.
  void drawSubtree(Renderer& renderer, uint32_t flags) {
    if (m_children.empty())
      draw(renderer, m_worldTransform, flags);
    else
      drawWithChildren(renderer, flags);
  }
  void drawWithChildren(Renderer& renderer, uint32_t flags);  // drawSubtree() when there are children
  void detachChild(size_t index, bool cleanup);
  void insertChild(Node* child);
  size_t indexOfChild(const Node* child) const;

  // What moving a node and its visit read or write come first and together, for fewer cache lines;
  // what only a change of rotation, skew, scale, anchor or size needs comes after.
  float m_globalZOrder = 0.0f;
  std::vector<Node*> m_children;
  Vec2 m_position;
  mutable bool m_transformDirty = true;  // m_transform must be recomputed
  mutable bool m_linearDirty = true;     // its a..d and m_anchorShift too (rotation, skew, scale,
                                         // anchor point or content size changed)
  // What changed since the last visit: kFlag... bits, and kVisitWorldStale when m_worldTransform needs
  // more than its translation redone (always with kFlagTransformDirty).
  static constexpr uint8_t kVisitWorldStale = 1u << 7;
  // Set in the flags a node's own visit hands its children: the matrix they get is its kept world
  // transform.
  static constexpr uint32_t kFlagGivenParentWorld = 1u << 31;
  uint8_t m_visitFlags = kFlagTransformDirty | kFlagContentSizeDirty | kVisitWorldStale;
  bool m_visible = true;
  bool m_ignoreAnchor = false;
  bool m_groupDraws = false;
  mutable AffineTransform m_transform;  // a..d: rotate * skew * scale; tx, ty: the translation
  mutable Vec2 m_anchorShift;           // the anchor point in points put through a..d
  Mat4 m_worldTransform;             // as of the last visit; what the children are given
  int m_localZOrder = 0;
  Vec2 m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1.0f, m_scaleY = 1.0f;
  float m_rotation = 0.0f;
  float m_skewX = 0.0f, m_skewY = 0.0f;
  unsigned m_eventOrder = 0;

  // What entering, leaving and cleaning up read, together.
  Node* m_parent = nullptr;
  Scheduler* m_scheduler;
  ActionManager* m_actionManager;
  EventDispatcher* m_eventDispatcher;
  EventListener* m_firstListener = nullptr;  // the listeners bound to this node, linked
  bool m_running = false;
  bool m_paused = true;  // a node that is not running holds its actions and schedules

  bool m_cascadeColor = false;
  bool m_cascadeOpacity = false;
  uint8_t m_opacity = 255;
  uint8_t m_displayedOpacity = 255;
  Color3B m_color;
  Color3B m_displayedColor;

  unsigned m_arrival = 0;      // order of arrival in the parent
  unsigned m_nextArrival = 0;  // for the next child
  int m_tag = kInvalidTag;
};

}  // namespace eng
