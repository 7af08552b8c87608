// RemoveSelf: removes the node from its parent, with clean-up.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {

class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();  // autoreleased

 protected:
  void execute() override;

 private:
  RemoveSelf() = default;
};

}  // namespace eng
