/*
 * Keeps the object's count; release() deletes it at zero, so don't touch it afterwards without
 * another reference.
 */
#include "engine/base/RefCounted.h"

#include "engine/base/AutoreleasePool.h"

namespace eng {

RefCounted::~RefCounted() = default;

void RefCounted::retain() { ++m_referenceCount; }

void RefCounted::release() {
  if (--m_referenceCount == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
  context().autoreleasePool().add(this);
  return this;
}

}  // namespace eng
