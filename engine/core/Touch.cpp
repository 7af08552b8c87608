/*
 * Makes touches whose three locations start equal, so delta() is zero until the first move.
 */
#include "engine/core/Touch.h"

namespace eng {

Touch* Touch::create(int id, Vec2 location) {
  Touch* touch = new Touch(id, location);
  touch->autorelease();
  return touch;
}

Touch::Touch(int id, Vec2 location)
    : m_id(id), m_location(location), m_previousLocation(location), m_startLocation(location) {}

void Touch::moveTo(Vec2 location) {
  // Saved first, or delta() would come out as zero.
  m_previousLocation = m_location;
  m_location = location;
}

}  // namespace eng
