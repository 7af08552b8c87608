/*
 * Creates the listener on the heap with its handlers unset and autoreleases it.
 */
#include "engine/core/TouchAllAtOnceListener.h"

namespace eng {

TouchAllAtOnceListener* TouchAllAtOnceListener::create() {
  TouchAllAtOnceListener* listener = new TouchAllAtOnceListener;
  listener->autorelease();
  return listener;
}

}  // namespace eng
