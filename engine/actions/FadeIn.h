// FadeIn: fades the node's opacity to 255.
#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);  // autoreleased

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace eng
