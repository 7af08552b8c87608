// RefPtr<T>: an owning reference to a RefCounted object (retain on acquire, release on reset).
#pragma once

#include <cstddef>
#include <utility>

namespace eng {

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : m_object(object) { if (m_object) m_object->retain(); }
  RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
  RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& other) { reset(other.m_object); return *this; }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) {
      T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
      if (old) old->release();
    }
    return *this;
  }
  RefPtr& operator=(T* object) { reset(object); return *this; }

  // Replaces the referenced object (the new one is retained before the old one is released).
  void reset(T* object = nullptr) {
    if (object) object->retain();
    T* old = std::exchange(m_object, object);
    if (old) old->release();
  }

  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  bool operator==(const RefPtr& other) const { return m_object == other.m_object; }
  bool operator==(const T* object) const { return m_object == object; }

 private:
  T* m_object = nullptr;
};

}  // namespace eng
