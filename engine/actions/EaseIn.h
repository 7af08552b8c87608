// EaseIn: power ease-in, progress^rate (rate 1 runs linearly).
#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseIn : public ActionEase {
 public:
  // autoreleased; null (logged) for a null inner
  static EaseIn* create(FiniteTimeAction* inner, float rate);
  float rate() const { return m_rate; }

 protected:
  float ease(float progress) const override;

 private:
  EaseIn(FiniteTimeAction* inner, float rate) : ActionEase(inner), m_rate(rate) {}
  float m_rate;
};

}  // namespace eng
