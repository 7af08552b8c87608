// MenuItem: a touchable item of a Menu with a callback and enabled / selected state. The Menu calls
// selected() while a finger is on the item, unselected() when it slides off or lifts, and activate()
// when the touch ends on it; all are virtual so subclasses can add to them. Main thread only.
#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace eng {

class MenuItem : public Node {
public:
  using Callback = std::function<void(Node* sender)>;

  static MenuItem* create(Callback callback = nullptr);  // autoreleased

  virtual void activate();    // calls the callback when enabled
  virtual void selected();    // the finger is on the item
  virtual void unselected();  // the finger left or lifted
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  bool isSelected() const { return m_selected; }
  void setCallback(Callback callback) { m_callback = std::move(callback); }
  // The item's box in its parent's space.
  Rect rect() const { return boundingBox(); }

protected:
  MenuItem();

private:
  Callback m_callback;
  bool m_enabled = true;
  bool m_selected = false;
};

}  // namespace eng
