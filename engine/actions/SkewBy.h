// SkewBy: changes the node's x and y skew by angles in degrees.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class SkewBy : public ActionInterval {
 public:
  static SkewBy* create(float duration, float deltaX, float deltaY);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  SkewBy(float duration, float dx, float dy) : ActionInterval(duration), m_dx(dx), m_dy(dy) {}
  float m_dx, m_dy;
  float m_startX = 0.0f, m_startY = 0.0f;
};

}  // namespace eng
