#include "engine/actions/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) { m_target = target; }

void Action::stop() { m_target = nullptr; }

}  // namespace eng
