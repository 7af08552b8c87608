// TableViewDataSource: what a TableView asks for its rows.
#pragma once

#include "engine/base/Size.h"

#include <cstddef>

namespace eng {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
  virtual ~TableViewDataSource() = default;
  virtual size_t numberOfCells(TableView* table) = 0;
  virtual Size cellSizeForIndex(TableView* table, size_t index) = 0;
  // A filled cell (from TableView::dequeueCell() or new); the table positions and adds it.
  virtual TableViewCell* cellAtIndex(TableView* table, size_t index) = 0;
};

}  // namespace eng
