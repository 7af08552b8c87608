/*
 * Makes the target node visible when the instant action executes.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() {
  Show* action = new Show;
  action->autorelease();
  return action;
}

void Show::execute() { target()->setVisible(true); }

}  // namespace eng
