/*
 * Creates an autoreleased action that hides its target node when executed.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace eng {

Hide* Hide::create() {
  Hide* action = new Hide;
  action->autorelease();
  return action;
}

void Hide::execute() { target()->setVisible(false); }

}  // namespace eng
