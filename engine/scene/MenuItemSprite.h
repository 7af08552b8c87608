// MenuItemSprite: a MenuItem showing a normal image, and optionally a selected and a disabled image
// (any nodes, added as children with anchor (0, 0)); the item takes the normal image's size. The image
// setters are virtual so subclasses can place the images their own way. Main thread only.
#pragma once

#include "engine/scene/MenuItem.h"

namespace eng {

class MenuItemSprite : public MenuItem {
public:
  static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                Callback callback);
  static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Callback callback);
  static MenuItemSprite* create(Node* normalImage, Callback callback);

  virtual void setNormalImage(Node* image);
  virtual void setSelectedImage(Node* image);
  virtual void setDisabledImage(Node* image);
  Node* normalImage() const { return m_normal; }
  Node* selectedImage() const { return m_selectedImage; }
  Node* disabledImage() const { return m_disabled; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

protected:
  MenuItemSprite() = default;
  // Builds the item (what the factories call); subclasses call it from their own factories.
  void initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);
  // Shows the image that fits the state.
  void updateImagesVisibility();
  // Stores an image slot's new node: adds it as a child, removes the old one.
  void replaceImage(Node*& slot, Node* image);

private:
  Node* m_normal = nullptr;
  Node* m_selectedImage = nullptr;
  Node* m_disabled = nullptr;
};

}  // namespace eng
