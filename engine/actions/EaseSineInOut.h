// EaseSineInOut: sine ease-in-out (slow start and end).
#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(FiniteTimeAction* inner);  // autoreleased; null (logged) for a null inner

 protected:
  float ease(float progress) const override;

 private:
  using ActionEase::ActionEase;
};

}  // namespace eng
