// TableView: a vertical list of cells from a data source, clipped to its view size and scrolled by
// dragging (a one-by-one, swallowing touch listener at scene-graph priority claims touches that begin
// inside the view); a flick keeps it gliding, slowing down, until it stops or reaches an end. Only the cells in view exist; the others wait in a reuse pool. A touch that
// moves less than kTapSlop reports its cell to the delegate. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/ClipCommand.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TableViewCell.h"
#include "engine/scene/TableViewDataSource.h"
#include "engine/scene/TableViewDelegate.h"

#include <map>
#include <vector>

namespace eng {

class Touch;
class TouchOneByOneListener;

class TableView : public Layer {
public:
  enum class FillOrder { TopDown, BottomUp };
  static constexpr float kTapSlop = 10.0f;

  static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

  void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
  void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
  void setVerticalFillOrder(FillOrder order);
  FillOrder verticalFillOrder() const { return m_order; }
  Size viewSize() const { return contentSize(); }

  // Rebuilds every cell from the data source and keeps the offset within range.
  void reloadData();
  // A cell waiting for reuse (autoreleased), or null.
  TableViewCell* dequeueCell();
  // The cell shown for an index, or null when it is out of view.
  TableViewCell* cellAtIndex(size_t index) const;

  // Vertical offset of the content: 0 shows its bottom edge at the view's bottom.
  void setContentOffset(float offset);
  float contentOffset() const { return m_offset; }
  float minContentOffset() const;
  float maxContentOffset() const;
  void scrollToTop() { setContentOffset(minContentOffset()); }
  float contentHeight() const { return m_contentHeight; }

  // A child that claimed a touch (a menu in a cell) hands it over once the finger starts dragging;
  // the child then passes the touch's moves and end on.
  void takeOverTouch(Touch* touch);
  void handedTouchMoved(Touch* touch) { touchMoved(touch); }
  void handedTouchEnded(Touch* touch) { touchEnded(touch); }

  void onEnter() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
  TableView();

private:
  bool touchBegan(Touch* touch);
  void touchMoved(Touch* touch);
  void touchEnded(Touch* touch);
  float cellBottom(size_t index) const;  // in the content, y up
  void updateCells();
  void recycle(TableViewCell* cell);

  TableViewDataSource* m_dataSource = nullptr;
  TableViewDelegate* m_delegate = nullptr;
  FillOrder m_order = FillOrder::TopDown;
  Node* m_container = nullptr;
  std::vector<float> m_heights;
  std::vector<float> m_bottoms;
  float m_contentHeight = 0;
  float m_offset = 0;
  std::map<size_t, TableViewCell*> m_shown;
  std::vector<RefPtr<TableViewCell>> m_pool;
  RefPtr<TouchOneByOneListener> m_listener;
  bool m_dragging = false;
  float m_lastDelta = 0;  // offset change of the last move
  float m_velocity = 0;   // points per second while gliding
  ClipCommand m_clipBegin;
  ClipCommand m_clipEnd;
};

}  // namespace eng
