// Scene: the root of a node tree run by the Stage; sized to the frame, anchor in the middle,
// positioned by its bottom-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
 public:
  static Scene* create();  // autoreleased

 protected:
  Scene();
};

}  // namespace eng
