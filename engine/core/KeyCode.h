// Hardware and keyboard keys the engine reports. The platform maps Escape and the phone's back key
// to Back and the menu key to Menu.
#pragma once

namespace eng {

enum class KeyCode {
  None,
  Back,
  Menu,
  Enter,
  Backspace,
  Space,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Other,
};

}  // namespace eng
