/*
 * Creates the listener with swallowing off and autoreleases it before returning.
 */
#include "engine/core/TouchOneByOneListener.h"

namespace eng {

TouchOneByOneListener* TouchOneByOneListener::create() {
  TouchOneByOneListener* listener = new TouchOneByOneListener;
  listener->autorelease();
  return listener;
}

}  // namespace eng
