// Action: something that changes a node over time, run by the ActionManager (Node::runAction).
// An action runs on one target at a time; starting it again restarts it from the beginning.
#pragma once

#include "engine/base/RefCounted.h"

namespace eng {

class Node;

class Action : public RefCounted {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);  // binds and resets the action
  virtual void stop();                         // unbinds; a stopped action changes nothing more
  virtual void step(float dt) = 0;             // advances by dt seconds
  virtual bool isDone() const = 0;

  Node* target() const { return m_target; }
  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

 protected:
  Action() = default;

 private:
  Node* m_target = nullptr;
  int m_tag = kInvalidTag;
};

}  // namespace eng
