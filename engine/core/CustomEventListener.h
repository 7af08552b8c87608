// CustomEventListener: called for every custom event with its name.
#pragma once

#include <functional>
#include <string>

#include "engine/core/EventListener.h"

namespace eng {

class CustomEvent;

class CustomEventListener : public EventListener {
 public:
  using Handler = std::function<void(CustomEvent*)>;
  static CustomEventListener* create(const std::string& eventName, Handler handler);  // autoreleased

  const std::string& eventName() const { return m_eventName; }
  // A listener made with an empty handler ignores the event; without the test, calling an empty
  // std::function would throw std::bad_function_call.
  void invoke(CustomEvent* event) const { if (m_handler) m_handler(event); }

 private:
  // Private, so that listeners come from create() and start out autoreleased.
  CustomEventListener(std::string eventName, Handler handler);
  std::string m_eventName;
  Handler m_handler;
};

}  // namespace eng
