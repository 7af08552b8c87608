// FadeOut: fades the node's opacity to 0.
#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);  // autoreleased

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace eng
