// EaseSineIn: sine ease-in (slow start).
#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(FiniteTimeAction* inner);  // autoreleased; null (logged) for a null inner

 protected:
  float ease(float progress) const override;

 private:
  using ActionEase::ActionEase;
};

}  // namespace eng
