// TintTo: animates the node's colour from its value at the start to a target.
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace eng {

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  TintTo(float duration, Color3B color) : ActionInterval(duration), m_end(color) {}
  Color3B m_end;
  Color3B m_start;
};

}  // namespace eng
