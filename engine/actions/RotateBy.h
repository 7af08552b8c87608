// RotateBy: turns the node by an angle in degrees (clockwise positive).
#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), m_degrees(degrees) {}
  float m_degrees;
  float m_start = 0.0f;
};

}  // namespace eng
