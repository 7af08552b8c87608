/*
 * Creates the autoreleased fade to zero opacity; FadeTo does the animating.
 */
#include "engine/actions/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
  FadeOut* action = new FadeOut(duration);
  action->autorelease();
  return action;
}

}  // namespace eng
