// TextInput: the engine's keyboard text entry. One client (a text field) is attached at a time;
// attaching shows the keyboard (SDL text input on the desktop) and detaching hides it, and the
// keyboard's will-show, did-show, will-hide and did-hide notifications go to every registered
// observer. The platform feeds typed text and backspace in. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/core/KeyboardObserver.h"
#include "engine/core/TextInputClient.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class TextInput {
public:
  TextInput() = default;
  void attach(TextInputClient* client);
  void detach(TextInputClient* client);  // only if it is the attached one
  TextInputClient* client() const { return m_client; }
  bool isKeyboardShown() const { return m_client != nullptr; }

  // From the platform.
  void insertText(const std::string& utf8);
  void deleteBackward();
  // The system hid the keyboard by itself.
  void systemDidHideKeyboard();

  void addObserver(KeyboardObserver* observer);
  void removeObserver(KeyboardObserver* observer);

  // The platform's switch for its text input (start / stop).
  void setPlatformSwitch(std::function<void(bool on)> platformSwitch);

private:
  void notify(void (KeyboardObserver::*event)(const KeyboardNotification&));

  TextInputClient* m_client = nullptr;
  std::vector<KeyboardObserver*> m_observers;
  std::function<void(bool)> m_platformSwitch;
};

}  // namespace eng
