// FadeTo: animates the node's opacity (0-255) from its value at the start to a target.
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace eng {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

 private:
  uint8_t m_end;
  uint8_t m_start = 255;
};

}  // namespace eng
