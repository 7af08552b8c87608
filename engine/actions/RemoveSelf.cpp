/*
 * Creates an autoreleased action that takes its target node out of the scene tree.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create() {
  RemoveSelf* action = new RemoveSelf;
  action->autorelease();
  return action;
}

// The parent's reference may be the last one; ActionManager::updateTarget() holds its own while
// stepping.
void RemoveSelf::execute() { target()->removeFromParent(true); }

}  // namespace eng
