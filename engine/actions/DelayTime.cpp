/*
 * Creates the autoreleased wait action; the timing itself comes from ActionInterval.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
  DelayTime* action = new DelayTime(duration);
  action->autorelease();
  return action;
}

}  // namespace eng
