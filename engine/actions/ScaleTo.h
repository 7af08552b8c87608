// ScaleTo: animates the node's x and y scale to absolute values.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);  // autoreleased
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  ScaleTo(float duration, float scaleX, float scaleY);
  float m_endX, m_endY;
  float m_startX = 1.0f, m_startY = 1.0f;
};

}  // namespace eng
