// Show: makes the node visible.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {

class Show : public ActionInstant {
 public:
  static Show* create();  // autoreleased

 protected:
  void execute() override;

 private:
  Show() = default;
};

}  // namespace eng
