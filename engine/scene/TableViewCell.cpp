/*
 * Creates autoreleased cells that carry kNoIndex until a table gives them a row.
 */
#include "engine/scene/TableViewCell.h"

namespace eng {

TableViewCell* TableViewCell::create() {
  auto* cell = new TableViewCell();
  cell->autorelease();
  return cell;
}

}  // namespace eng
