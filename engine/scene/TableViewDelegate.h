// TableViewDelegate: what a TableView reports: a tapped cell and scrolling. Defaults do nothing.
#pragma once

namespace eng {

class TableView;
class TableViewCell;

class TableViewDelegate {
public:
  virtual ~TableViewDelegate() = default;
  virtual void tableCellTouched(TableView*, TableViewCell*) {}
  virtual void tableScrolled(TableView*) {}
};

}  // namespace eng
