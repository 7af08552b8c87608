// Menu: a layer that routes touches to its MenuItem children through a one-by-one, swallowing touch
// listener at scene-graph priority. A touch that begins on an enabled, visible item selects it; the
// item is unselected when the finger slides off and selected again when it returns; lifting the
// finger on it unselects and then activates it; a cancelled touch only unselects. Inside a TableView
// only the part of the menu in the table's window takes touches, and a touch that starts dragging
// unselects its item and scrolls the table instead. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace eng {

class TableView;
class Touch;
class TouchOneByOneListener;

class Menu : public Layer {
public:
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  static Menu* createWithItems(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  // The item under a world point (front-most first), or null.
  MenuItem* itemForLocation(const Vec2& worldPoint) const;

  void onEnter() override;
  void onExit() override;

protected:
  Menu();

private:
  bool touchBegan(Touch* touch);
  void touchMoved(Touch* touch);
  void touchEnded(Touch* touch);
  void touchCancelled();
  bool isShown() const;
  bool isInsideClip(const Vec2& worldPoint) const;
  TableView* enclosingTable() const;

  RefPtr<TouchOneByOneListener> m_listener;
  RefPtr<MenuItem> m_selected;
  TableView* m_scrolling = nullptr;  // the table this touch was handed to
  bool m_tracking = false;
  bool m_enabled = true;
};

}  // namespace eng
