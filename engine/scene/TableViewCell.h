// TableViewCell: one row of a TableView; the data source fills it with its own nodes. Cells that
// scroll out of view are kept for reuse (TableView::dequeueCell).
#pragma once

#include "engine/scene/Node.h"

#include <cstddef>

namespace eng {

class TableViewCell : public Node {
public:
  static constexpr size_t kNoIndex = static_cast<size_t>(-1);

  static TableViewCell* create();  // autoreleased
  size_t index() const { return m_index; }
  void setIndex(size_t index) { m_index = index; }

protected:
  TableViewCell() = default;

private:
  size_t m_index = kNoIndex;
};

}  // namespace eng
