// CustomEvent: a named event with an opaque pointer, sent by EventDispatcher::dispatchCustomEvent.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace eng {

class CustomEvent : public Event {
 public:
  CustomEvent(std::string name, void* userData)
      : Event(Type::Custom), m_name(std::move(name)), m_userData(userData) {}

  const std::string& name() const { return m_name; }
  void* userData() const { return m_userData; }

 private:
  std::string m_name;
  void* m_userData;
};

}  // namespace eng
