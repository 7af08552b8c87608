/*
 * Shows one of up to three child images according to the enabled and selected state. The setters
 * swap an image through replaceImage, and they and the state changes all end in
 * updateImagesVisibility, which works out the choice afresh from the flags.
 */
#include "engine/scene/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       Callback callback) {
  auto* item = new MenuItemSprite();
  item->initWithImages(normalImage, selectedImage, disabledImage, std::move(callback));
  item->autorelease();
  return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Callback callback) {
  return create(normalImage, selectedImage, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Callback callback) {
  return create(normalImage, nullptr, nullptr, std::move(callback));
}

void MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    Callback callback) {
  setCallback(std::move(callback));
  // The virtual setters are called from here rather than from a constructor, so that a subclass's
  // overrides take part.
  setNormalImage(normalImage);
  setSelectedImage(selectedImage);
  setDisabledImage(disabledImage);
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  if (image == slot) return;
  if (image) {
    addChild(image, 0);
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
  }
  // The slot is a plain pointer and the child list holds the reference, so the slot must not keep
  // the old image after this removal.
  if (slot) removeChild(slot, true);
  slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(m_normal, image);
  if (m_normal) setContentSize(m_normal->contentSize());
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(m_selectedImage, image);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(m_disabled, image);
  updateImagesVisibility();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
  Node* shown = m_normal;
  // A disabled item without a disabled image shows the normal one, even if it is selected.
  if (!isEnabled() && m_disabled) shown = m_disabled;
  else if (isEnabled() && isSelected() && m_selectedImage) shown = m_selectedImage;
  for (Node* image : {m_normal, m_selectedImage, m_disabled})
    if (image) image->setVisible(image == shown);
}

}  // namespace eng
