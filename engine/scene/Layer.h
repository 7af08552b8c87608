// Layer: a node sized to the frame, anchor in the middle, positioned by its bottom-left corner;
// screens and dialogs derive from it.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
 public:
  static Layer* create();  // autoreleased

 protected:
  Layer();
};

}  // namespace eng
