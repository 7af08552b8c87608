// KeyboardListener: key presses and releases, including the Back and Menu hardware keys.
#pragma once

#include <functional>

#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"

namespace eng {

class Event;

class KeyboardListener : public EventListener {
 public:
  static KeyboardListener* create();  // autoreleased

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  KeyboardListener() : EventListener(Kind::Keyboard) {}
};

}  // namespace eng
