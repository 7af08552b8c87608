// The pool of newly made objects: each entry is released once when the pool drains. Stage::step
// drains it at the end of every frame, so an object handed to it and never retained is freed then.
// Main thread only.
#pragma once

#include "engine/base/Context.h"
#include <cstddef>
#include <vector>

namespace eng {

class RefCounted;

class AutoreleasePool {
 public:
  AutoreleasePool() = default;
  void add(RefCounted* object);     // takes over one reference
  void drain();                     // releases every entry (objects autoreleased while draining too)
  bool contains(const RefCounted* object) const;
  size_t size() const { return m_objects.size(); }

 private:
  std::vector<RefCounted*> m_objects;
  std::vector<RefCounted*> m_draining;
};

}  // namespace eng
