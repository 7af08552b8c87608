/*
 * Creates the autoreleased fade to full opacity; FadeTo does the animating.
 */
#include "engine/actions/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
  FadeIn* action = new FadeIn(duration);
  action->autorelease();
  return action;
}

}  // namespace eng
