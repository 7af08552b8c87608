// KeyboardObserver: hears the keyboard's will-show, did-show, will-hide and did-hide notifications
// (registered with TextInput), with the keyboard's frame before and after.
#pragma once

#include "engine/base/Rect.h"

namespace eng {

struct KeyboardNotification {
  Rect begin;           // keyboard frame before the change, in frame pixels
  Rect end;             // after it
  float duration = 0;   // of the keyboard's animation, seconds
};

class KeyboardObserver {
public:
  virtual ~KeyboardObserver() = default;
  virtual void keyboardWillShow(const KeyboardNotification&) {}
  virtual void keyboardDidShow(const KeyboardNotification&) {}
  virtual void keyboardWillHide(const KeyboardNotification&) {}
  virtual void keyboardDidHide(const KeyboardNotification&) {}
};

}  // namespace eng
