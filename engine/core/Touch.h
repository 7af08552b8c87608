// Touch: one finger (the mouse is finger 0) with its current, previous and start locations in
// frame pixels. The event dispatcher owns one Touch per finger while it is down; retain it to keep it.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/base/Vec2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public RefCounted {
 public:
  static Touch* create(int id, Vec2 location);  // autoreleased; start = previous = location

  int id() const { return m_id; }
  Vec2 location() const { return m_location; }
  Vec2 previousLocation() const { return m_previousLocation; }
  Vec2 startLocation() const { return m_startLocation; }
  Vec2 delta() const { return m_location - m_previousLocation; }

  void moveTo(Vec2 location);  // previous = current, current = location

 private:
  Touch(int id, Vec2 location);
  int m_id;
  Vec2 m_location;
  Vec2 m_previousLocation;
  Vec2 m_startLocation;
};

}  // namespace eng
