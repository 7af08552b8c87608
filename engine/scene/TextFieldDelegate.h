// TextFieldDelegate: what a TextField asks its owner. Each returns true to allow (the defaults).
#pragma once

#include <string>

namespace eng {

class TextField;

class TextFieldDelegate {
public:
  virtual ~TextFieldDelegate() = default;
  // The keyboard is about to attach to / detach from the field. A detach forced by the system
  // (another field took the keyboard, the system hid it) is reported too, and cannot be refused.
  virtual bool onTextFieldAttach(TextField*) { return true; }
  virtual bool onTextFieldDetach(TextField*) { return true; }
  // Before typed text is inserted. The delegate may shorten or filter `text` (an empty result
  // inserts nothing). Unless the field is multi-line, a "\n" ends the editing instead of being
  // inserted.
  virtual bool onTextFieldInsertText(TextField*, std::string& /*text*/) { return true; }
  // Before the last character (given) is deleted.
  virtual bool onTextFieldDeleteBackward(TextField*, const std::string& /*deleted*/) { return true; }
};

}  // namespace eng
