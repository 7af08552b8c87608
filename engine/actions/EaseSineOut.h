// EaseSineOut: sine ease-out (slow end).
#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(FiniteTimeAction* inner);  // autoreleased; null (logged) for a null inner

 protected:
  float ease(float progress) const override;

 private:
  using ActionEase::ActionEase;
};

}  // namespace eng
