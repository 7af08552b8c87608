// TextInputClient: what receives keyboard text while attached to TextInput (a text field).
#pragma once

#include <string>

namespace eng {

class TextInputClient {
public:
  virtual ~TextInputClient() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  // The keyboard was taken away from this client (another attached, or the system hid it).
  virtual void didLoseKeyboard() {}
};

}  // namespace eng
