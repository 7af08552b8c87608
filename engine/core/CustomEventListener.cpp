/*
 * Builds custom-event listeners and leaves each new one to the autorelease pool, so whoever needs
 * it past a drain must retain it.
 */
#include "engine/core/CustomEventListener.h"

namespace eng {

CustomEventListener* CustomEventListener::create(const std::string& eventName, Handler handler) {
  CustomEventListener* listener = new CustomEventListener(eventName, std::move(handler));
  listener->autorelease();
  return listener;
}

CustomEventListener::CustomEventListener(std::string eventName, Handler handler)
    : EventListener(Kind::Custom), m_eventName(std::move(eventName)), m_handler(std::move(handler)) {}

}  // namespace eng
