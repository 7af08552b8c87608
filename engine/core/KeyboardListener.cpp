/*
 * Makes autoreleased key listeners whose two callbacks start out empty.
 */
#include "engine/core/KeyboardListener.h"

namespace eng {

KeyboardListener* KeyboardListener::create() {
  KeyboardListener* listener = new KeyboardListener;
  listener->autorelease();
  return listener;
}

}  // namespace eng
