// TouchOneByOneListener: receives each touch on its own. onTouchBegan returning true claims the
// touch: its moves, end and cancel then go to the claimers only. With swallowing on, a claimed
// touch reaches no listener after this one.
#pragma once

#include <functional>

#include "engine/core/EventListener.h"

namespace eng {

class Event;
class Touch;

class TouchOneByOneListener : public EventListener {
 public:
  static TouchOneByOneListener* create();  // autoreleased

  std::function<bool(Touch*, Event*)> onTouchBegan;  // unset: never claims
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { m_swallow = swallow; }
  bool isSwallowTouches() const { return m_swallow; }

 private:
  TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) {}
  bool m_swallow = false;
};

}  // namespace eng
