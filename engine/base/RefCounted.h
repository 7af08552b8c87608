// Intrusive reference counting for engine objects (nodes, actions, listeners, touches...).
// An object starts with a count of one owned by its creator; autorelease() hands that reference to
// the AutoreleasePool, which releases it at the end of the current frame (Stage::step). Main thread only.
#pragma once

namespace eng {

class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void retain();                        // adds one reference
  void release();                       // drops one reference; deletes the object at zero
  RefCounted* autorelease();            // the pool releases one reference at the end of the frame
  unsigned referenceCount() const { return m_referenceCount; }

 protected:
  RefCounted() = default;
  virtual ~RefCounted();

 private:
  unsigned m_referenceCount = 1;
};

}  // namespace eng
