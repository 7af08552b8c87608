/*
 * Lays out rows along a vertical axis and keeps cells just for those in view. reloadData()
 * measures the rows into m_heights and m_bottoms, which hit testing and updateCells() share.
 * Dragging and gliding both go through setContentOffset(), which clamps the offset, moves the
 * container, swaps cells between m_shown and m_pool, and tells the delegate. A drag's last move
 * sets the velocity that update() then uses up. create() lays nothing out, so rows appear after
 * reloadData() or setVerticalFillOrder().
 */
#include "engine/scene/TableView.h"

#include "engine/core/Touch.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

TableView::TableView() {
  m_container = Node::create();
  addChild(m_container);
  m_listener = TouchOneByOneListener::create();
  m_listener->setSwallowTouches(true);
  m_listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
  m_listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
  m_listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
  // A cancelled touch neither glides nor reports a tap.
  m_listener->onTouchCancelled = [this](Touch*, Event*) { m_dragging = false; };
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
  auto* table = new TableView();
  table->m_dataSource = dataSource;
  table->setContentSize(viewSize);
  table->autorelease();
  return table;
}

void TableView::onEnter() {
  Layer::onEnter();
  // A table can enter the scene more than once; the check keeps its listener from being added
  // twice.
  if (!m_listener->isRegistered()) addEventListener(m_listener.get());
  scheduleUpdate();
}

void TableView::update(float dt) {
  if (m_velocity == 0 || m_dragging) return;
  const float before = m_offset;
  setContentOffset(m_offset + m_velocity * dt);
  // Raising to dt makes the slowdown independent of the frame rate. From 300 points per second the
  // speed falls below the limit of 20 after about 0.7 s. An unchanged offset also ends the glide,
  // as when the clamp holds it at an end.
  m_velocity *= std::pow(0.02f, dt);  // loses 98 % of its speed per second
  if (m_offset == before || std::fabs(m_velocity) < 20.0f) m_velocity = 0;
}

void TableView::setVerticalFillOrder(FillOrder order) {
  m_order = order;
  reloadData();
}

float TableView::minContentOffset() const { return contentSize().height - m_contentHeight; }

// Content of 1000 in a view of 300 scrolls from -700 to 0. Content of 100 gives 200 for both
// limits, which pins it to the top of the view and keeps the range valid for std::clamp.
float TableView::maxContentOffset() const { return std::max(0.0f, minContentOffset()); }

float TableView::cellBottom(size_t index) const { return m_bottoms[index]; }

void TableView::reloadData() {
  for (auto& [index, cell] : m_shown) recycle(cell);
  m_shown.clear();
  m_heights.clear();
  m_bottoms.clear();
  m_contentHeight = 0;
  const size_t count = m_dataSource ? m_dataSource->numberOfCells(this) : 0;
  for (size_t i = 0; i < count; ++i) {
    m_heights.push_back(std::max(0.0f, m_dataSource->cellSizeForIndex(this, i).height));
    m_contentHeight += m_heights.back();
  }
  // Top-down puts the first cell at the top of the content.
  float y = m_order == FillOrder::TopDown ? m_contentHeight : 0;
  for (size_t i = 0; i < count; ++i) {
    if (m_order == FillOrder::TopDown) {
      y -= m_heights[i];
      m_bottoms.push_back(y);
    } else {
      m_bottoms.push_back(y);
      y += m_heights[i];
    }
  }
  setContentOffset(m_offset);
  // Needed because setContentOffset() returns early when the offset hasn't changed, though the
  // cells were just cleared.
  updateCells();
}

TableViewCell* TableView::dequeueCell() {
  if (m_pool.empty()) return nullptr;
  TableViewCell* cell = m_pool.back().get();
  // The pool may hold the last reference, so the cell is retained before pop_back() drops the
  // pool's.
  cell->retain();
  cell->autorelease();
  m_pool.pop_back();
  return cell;
}

TableViewCell* TableView::cellAtIndex(size_t index) const {
  auto it = m_shown.find(index);
  return it == m_shown.end() ? nullptr : it->second;
}

void TableView::setContentOffset(float offset) {
  const float clamped = std::clamp(offset, minContentOffset(), maxContentOffset());
  const bool moved = clamped != m_offset;
  // Stored before the delegate is called, so tableScrolled() sees the new offset, and setting the
  // same offset again from there ends at once.
  m_offset = clamped;
  m_container->setPosition(0, m_offset);
  if (!moved) return;
  updateCells();
  if (m_delegate) m_delegate->tableScrolled(this);
}

void TableView::recycle(TableViewCell* cell) {
  // The pool takes its reference before the cell leaves the container, which could otherwise
  // release the last one; m_shown holds bare pointers.
  m_pool.emplace_back(cell);
  cell->removeFromParent(true);
  cell->setIndex(TableViewCell::kNoIndex);
}

void TableView::updateCells() {
  if (!m_dataSource) return;
  const float viewHeight = contentSize().height;
  const auto inView = [&](size_t i) {
    const float bottom = m_bottoms[i] + m_offset;
    // Strict comparisons leave out a cell that merely touches an edge: in a view of 300, a cell
    // whose bottom is at 300 is not shown.
    return bottom < viewHeight && bottom + m_heights[i] > 0;
  };
  // Cells that left the view are recycled first, so that the data source can dequeue them in the
  // loop below.
  for (auto it = m_shown.begin(); it != m_shown.end();) {
    if (it->first < m_bottoms.size() && inView(it->first)) {
      ++it;
      continue;
    }
    recycle(it->second);
    it = m_shown.erase(it);
  }
  for (size_t i = 0; i < m_bottoms.size(); ++i) {
    if (!inView(i) || m_shown.count(i)) continue;
    TableViewCell* cell = m_dataSource->cellAtIndex(this, i);
    // An index that got no cell stays out of m_shown and is asked for again at the next update.
    if (!cell) continue;
    cell->setIndex(i);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(0, cellBottom(i));
    if (cell->parent() != m_container) {
      cell->removeFromParent(false);
      m_container->addChild(cell);
    }
    m_shown[i] = cell;
  }
}

bool TableView::touchBegan(Touch* touch) {
  // A hidden ancestor hides the table too, so the whole chain is checked before the touch is
  // claimed.
  for (const Node* node = this; node; node = node->parent())
    if (!node->isVisible()) return false;
  const Vec2 local = convertToNodeSpace(touch->location());
  if (!Rect(0, 0, contentSize().width, contentSize().height).containsPoint(local)) return false;
  m_dragging = false;
  m_velocity = 0;
  m_lastDelta = 0;
  return true;
}

void TableView::takeOverTouch(Touch*) {
  m_dragging = true;
  m_velocity = 0;
  // Cleared so that a release without another move doesn't glide on an old delta.
  m_lastDelta = 0;
}

void TableView::touchMoved(Touch* touch) {
  // Once dragging, a touch stays so even if it returns to its start. The list follows from the
  // current move on: after two upward moves of 6, the second passes the limit of 10 and shifts the
  // content by 6, not 12.
  if (!m_dragging && touch->location().distance(touch->startLocation()) > kTapSlop) m_dragging = true;
  if (!m_dragging) return;
  const Vec2 now = convertToNodeSpace(touch->location());
  const Vec2 before = convertToNodeSpace(touch->previousLocation());
  m_lastDelta = now.y - before.y;
  setContentOffset(m_offset + m_lastDelta);
}

void TableView::touchEnded(Touch* touch) {
  if (m_dragging) {
    m_dragging = false;
    m_velocity = m_lastDelta * 60.0f;  // the last move's speed, at the frame rate
    return;
  }
  if (!m_delegate) return;
  // The release point picks the cell, and just its height is compared. On a shared edge the upper
  // cell gets the tap.
  const Vec2 local = m_container->convertToNodeSpace(touch->location());
  for (const auto& [index, cell] : m_shown) {
    if (local.y >= m_bottoms[index] && local.y < m_bottoms[index] + m_heights[index]) {
      m_delegate->tableCellTouched(this, cell);
      // Leaves the loop right after the call, since the delegate may reload the table and so clear
      // m_shown.
      return;
    }
  }
}

void TableView::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!isVisible()) return;
  const Rect box = nodeToWorldTransform().apply(Rect(0, 0, contentSize().width, contentSize().height));
  // The two clip commands enclose what Layer::visit() adds, with the view's box in world space.
  m_clipBegin.initBegin(globalZOrder(), box);
  renderer.addCommand(&m_clipBegin);
  Layer::visit(renderer, parentTransform, parentFlags);
  m_clipEnd.initEnd(globalZOrder());
  renderer.addCommand(&m_clipEnd);
}

}  // namespace eng
