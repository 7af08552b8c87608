#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/RefCounted.h"

namespace eng {

void AutoreleasePool::add(RefCounted* object) { m_objects.push_back(object); }

void AutoreleasePool::drain() {
  // Releasing may free objects whose destructors autorelease others: keep going until empty.
  while (!m_objects.empty()) {
    m_draining.swap(m_objects);
    for (RefCounted* object : m_draining) object->release();
    m_draining.clear();
  }
}

bool AutoreleasePool::contains(const RefCounted* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng
