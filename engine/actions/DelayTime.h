// DelayTime: waits for its duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);  // autoreleased
  void update(float) override {}

 private:
  using ActionInterval::ActionInterval;
};

}  // namespace eng
