// TouchAllAtOnceListener: receives every touch of a phase together (each carries its id), except
// touches swallowed by a one-by-one listener. The vector is valid during the callback only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/EventListener.h"

namespace eng {

class Event;
class Touch;

class TouchAllAtOnceListener : public EventListener {
 public:
  using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
  static TouchAllAtOnceListener* create();  // autoreleased

  Handler onTouchesBegan;
  Handler onTouchesMoved;
  Handler onTouchesEnded;
  Handler onTouchesCancelled;

 private:
  TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
};

}  // namespace eng
