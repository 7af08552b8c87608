#include "engine/scene/Menu.h"

#include "engine/core/Touch.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/scene/TableView.h"

namespace eng {

Menu::Menu() {
  m_listener = TouchOneByOneListener::create();
  m_listener->setSwallowTouches(true);
  m_listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
  m_listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
  m_listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
  m_listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
}

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithItems(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  for (MenuItem* item : items)
    if (item) menu->addChild(item);
  menu->autorelease();
  return menu;
}

void Menu::onEnter() {
  Layer::onEnter();
  if (!m_listener->isRegistered()) addEventListener(m_listener.get());
}

void Menu::onExit() {
  touchCancelled();
  Layer::onExit();
}

bool Menu::isShown() const {
  for (const Node* node = this; node; node = node->parent())
    if (!node->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForLocation(const Vec2& worldPoint) const {
  const auto& items = children();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    const Vec2 local = item->convertToNodeSpace(worldPoint);
    const Size size = item->contentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

// A menu inside a table view is only touchable inside the table's visible window.
bool Menu::isInsideClip(const Vec2& worldPoint) const {
  for (const Node* node = parent(); node; node = node->parent())
    if (const auto* table = dynamic_cast<const TableView*>(node)) {
      const Size size = table->viewSize();
      if (!Rect(0, 0, size.width, size.height).containsPoint(table->convertToNodeSpace(worldPoint))) return false;
    }
  return true;
}

bool Menu::touchBegan(Touch* touch) {
  if (m_tracking || !m_enabled || !isShown() || !isInsideClip(touch->location())) return false;
  MenuItem* item = itemForLocation(touch->location());
  if (!item) return false;
  m_tracking = true;
  m_selected = item;
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* touch) {
  if (!m_tracking) return;
  MenuItem* current = itemForLocation(touch->location());
  if (current == m_selected.get()) return;
  if (m_selected) m_selected->unselected();
  m_selected = current;
  if (m_selected) m_selected->selected();
}

void Menu::touchEnded(Touch* touch) {
  if (!m_tracking) return;
  m_tracking = false;
  RefPtr<MenuItem> item = std::move(m_selected);
  if (!item) return;
  item->unselected();
  if (itemForLocation(touch->location()) == item.get()) item->activate();
}

void Menu::touchCancelled() {
  m_tracking = false;
  RefPtr<MenuItem> item = std::move(m_selected);
  if (item) item->unselected();
}

}  // namespace eng
