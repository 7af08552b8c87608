/*
 * Keeps an item's enabled and selected flags and runs its callback on activation.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace eng {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

MenuItem* MenuItem::create(Callback callback) {
  auto* item = new MenuItem();
  item->m_callback = std::move(callback);
  item->autorelease();
  return item;
}

void MenuItem::activate() {
  if (!m_enabled || !m_callback) return;
  RefPtr<MenuItem> keepAlive(this);  // the callback may remove the item
  // Running a copy lets the callback call setCallback on this item without destroying the function
  // being executed.
  const Callback callback = m_callback;
  callback(this);
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace eng
