// Event: what a listener callback receives besides its payload; stopPropagation() keeps the event
// from the listeners after the current one. Valid during the callback only.
#pragma once

namespace eng {

class Node;

class Event {
 public:
  enum class Type { Touch, Keyboard, Custom };

  explicit Event(Type type) : m_type(type) {}
  virtual ~Event() = default;

  Type type() const { return m_type; }
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }
  Node* currentTarget() const { return m_currentTarget; }  // node of the listener being called
  void setCurrentTarget(Node* node) { m_currentTarget = node; }

 private:
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

}  // namespace eng
