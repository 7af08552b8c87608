/*
 * Routes typed text to the single attached client and tells observers when the keyboard comes and
 * goes. The client pointer doubles as the shown state, so attach() and detach() change it before
 * they notify, and callbacks already see the new state. Showing and hiding each run the
 * will-event, the platform switch and the did-event in that order; a handover from one client to
 * another skips all three.
 */
#include "engine/core/TextInput.h"

#include "engine/core/Display.h"

#include <algorithm>

namespace eng {

namespace {

// The desktop keyboard is notional: the lower 40 % of the frame.
KeyboardNotification keyboardFrame(bool showing) {
  // With a frame 1000 high, shown spans y 0 to 400 and hidden spans -400 to 0, just below the
  // frame.
  const Size frame = context().display().frameSize();
  const Rect shown(0, 0, frame.width, frame.height * 0.4f);
  const Rect hidden(0, -frame.height * 0.4f, frame.width, frame.height * 0.4f);
  return showing ? KeyboardNotification{hidden, shown, 0.25f} : KeyboardNotification{shown, hidden, 0.25f};
}

}  // namespace

void TextInput::notify(void (KeyboardObserver::*event)(const KeyboardNotification&)) {
  const KeyboardNotification info = keyboardFrame(event == &KeyboardObserver::keyboardWillShow ||
                                                  event == &KeyboardObserver::keyboardDidShow);
  // Callbacks may add or remove observers, so the loop walks a copy, and the find skips one
  // removed earlier in the same round.
  const std::vector<KeyboardObserver*> observers = m_observers;
  for (KeyboardObserver* observer : observers)
    if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
      (observer->*event)(info);
}

void TextInput::attach(TextInputClient* client) {
  if (!client || client == m_client) return;
  TextInputClient* previous = m_client;
  const bool wasShown = previous != nullptr;
  m_client = client;
  // The old client learns of the loss when client() already returns the new one.
  if (previous) previous->didLoseKeyboard();
  if (wasShown) return;
  notify(&KeyboardObserver::keyboardWillShow);
  if (m_platformSwitch) m_platformSwitch(true);
  notify(&KeyboardObserver::keyboardDidShow);
}

void TextInput::detach(TextInputClient* client) {
  if (!client || client != m_client) return;
  m_client = nullptr;
  notify(&KeyboardObserver::keyboardWillHide);
  if (m_platformSwitch) m_platformSwitch(false);
  notify(&KeyboardObserver::keyboardDidHide);
}

void TextInput::insertText(const std::string& utf8) {
  if (m_client && !utf8.empty()) m_client->insertText(utf8);
}

void TextInput::deleteBackward() {
  if (m_client) m_client->deleteBackward();
}

void TextInput::systemDidHideKeyboard() {
  TextInputClient* client = m_client;
  if (!client) return;
  // Detaching first means that a detach() call made from didLoseKeyboard() finds another state and
  // does nothing.
  detach(client);
  client->didLoseKeyboard();
}

void TextInput::addObserver(KeyboardObserver* observer) {
  if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void TextInput::removeObserver(KeyboardObserver* observer) {
  m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void TextInput::setPlatformSwitch(std::function<void(bool)> platformSwitch) {
  m_platformSwitch = std::move(platformSwitch);
}

}  // namespace eng
