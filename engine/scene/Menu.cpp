/*
 * Turns one finger's touch into selecting and activating child items, or into scrolling an
 * enclosing table. touchBegan claims the touch and sets m_tracking; touchMoved then picks the item
 * under the finger again or hands the touch to the table, after which m_scrolling receives the
 * remaining moves and the end. Ending and cancelling both reset this state, so the next touch
 * starts afresh.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Touch.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/scene/TableView.h"

#include <utility>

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
  // Leaving the scene without cleanup only pauses the listener, so it may still be registered on
  // re-entry; after a cleanup it has to be added again.
  if (!m_listener->isRegistered()) addEventListener(m_listener.get());
}

void Menu::onExit() {
  // Drops a touch in progress: if m_tracking stayed set, touchBegan would refuse touches after
  // re-entry.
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
  // Children are kept in ascending z-order, ties by arrival, so the reverse walk meets the last
  // drawn first. Hidden and disabled items are passed over, which lets an item beneath them be
  // picked.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    const Vec2 local = item->convertToNodeSpace(worldPoint);
    const Size size = item->contentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

TableView* Menu::enclosingTable() const {
  for (Node* node = parent(); node; node = node->parent())
    if (auto* table = dynamic_cast<TableView*>(node)) return table;
  return nullptr;
}

// A menu inside a table view is only touchable inside the table's visible window.
bool Menu::isInsideClip(const Vec2& worldPoint) const {
  const TableView* table = enclosingTable();
  if (!table) return true;
  const Size size = table->viewSize();
  return Rect(0, 0, size.width, size.height).containsPoint(table->convertToNodeSpace(worldPoint));
}

bool Menu::touchBegan(Touch* touch) {
  if (m_tracking || !m_enabled || !isShown() || !isInsideClip(touch->location())) return false;
  MenuItem* item = itemForLocation(touch->location());
  if (!item) return false;
  m_tracking = true;
  m_scrolling = nullptr;
  m_selected = item;
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* touch) {
  if (!m_tracking) return;
  if (m_scrolling) {
    m_scrolling->handedTouchMoved(touch);
    return;
  }
  // The distance is measured from where the touch began, not from the last move. Once handed over,
  // the touch stays with the table even if the finger returns.
  if (TableView* table = enclosingTable();
      table && touch->location().distance(touch->startLocation()) > TableView::kTapSlop) {
    if (m_selected) m_selected->unselected();
    m_selected = nullptr;
    m_scrolling = table;
    table->takeOverTouch(touch);
    table->handedTouchMoved(touch);
    return;
  }
  MenuItem* current = itemForLocation(touch->location());
  if (current == m_selected.get()) return;
  if (m_selected) m_selected->unselected();
  m_selected = current;
  if (m_selected) m_selected->selected();
}

void Menu::touchEnded(Touch* touch) {
  if (!m_tracking) return;
  m_tracking = false;
  if (TableView* table = std::exchange(m_scrolling, nullptr)) {
    table->handedTouchEnded(touch);
    return;
  }
  // The local reference keeps the item alive through both calls below, as its callback may remove
  // it from the menu.
  RefPtr<MenuItem> item = std::move(m_selected);
  if (!item) return;
  item->unselected();
  // The lift point is tested again, so an item that was disabled or moved away meanwhile is not
  // activated.
  if (itemForLocation(touch->location()) == item.get()) item->activate();
}

void Menu::touchCancelled() {
  m_tracking = false;
  m_scrolling = nullptr;
  RefPtr<MenuItem> item = std::move(m_selected);
  if (item) item->unselected();
}

}  // namespace eng
