// Hide: makes the node invisible.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {

class Hide : public ActionInstant {
 public:
  static Hide* create();  // autoreleased

 protected:
  void execute() override;

 private:
  Hide() = default;
};

}  // namespace eng
