// ScaleBy: multiplies the node's scale (taken when it starts) by the factors over its duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class ScaleBy : public ActionInterval {
 public:
  static ScaleBy* create(float duration, float factor);  // autoreleased
  static ScaleBy* create(float duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  ScaleBy(float duration, float factorX, float factorY);
  float m_factorX, m_factorY;
  float m_startX = 1.0f, m_startY = 1.0f;
};

}  // namespace eng
