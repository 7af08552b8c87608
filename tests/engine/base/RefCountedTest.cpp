// Reference counts, the autorelease pool and RefPtr.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

namespace eng {
namespace {

// The tests count live objects through g_alive, which the constructor raises and the destructor
// lowers, so a leak or an early free shows as a wrong number. create() hands each object to the
// context's autorelease pool, and a drain gives up the pool's reference. Counter and pool are
// shared between the tests, so each test has to end with nothing alive.
int g_alive = 0;

class Counted : public RefCounted {
 public:
  static Counted* create() {
    Counted* c = new Counted;
    c->autorelease();
    return c;
  }
  Counted() { ++g_alive; }

 protected:
  ~Counted() override { --g_alive; }
};

TEST(RefCounted, PoolReleasesOnceAtDrainAndRetainedObjectsSurvive) {
  AutoreleasePool& pool = context().autoreleasePool();
  pool.drain();
  Counted* loose = Counted::create();
  Counted* kept = Counted::create();
  kept->retain();
  EXPECT_TRUE(pool.contains(loose));
  EXPECT_EQ(g_alive, 2);
  pool.drain();
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(kept->referenceCount(), 1u);
  kept->release();
  EXPECT_EQ(g_alive, 0);
}

// Its destructor makes a new autoreleased object, as a node's clean-up may.
class Spawner : public Counted {
 protected:
  ~Spawner() override { Counted::create(); }
};

TEST(RefCounted, ObjectsAutoreleasedWhileDrainingAreReleasedToo) {
  (new Spawner)->autorelease();
  EXPECT_EQ(g_alive, 1);
  context().autoreleasePool().drain();
  // Zero needs the drain to reach the object that ~Spawner adds while the drain is under way.
  EXPECT_EQ(g_alive, 0);
  EXPECT_EQ(context().autoreleasePool().size(), 0u);
}

TEST(RefPtr, RetainsCopiesMovesAndResets) {
  RefPtr<Counted> a(Counted::create());
  context().autoreleasePool().drain();
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(a->referenceCount(), 1u);
  RefPtr<Counted> b = a;
  EXPECT_EQ(a->referenceCount(), 2u);
  RefPtr<Counted> c = std::move(b);
  // The move hands b's reference over to c, so b is empty and the count stays at 2.
  EXPECT_FALSE(b);
  EXPECT_EQ(c->referenceCount(), 2u);
  c = c;  // self-assignment keeps the object
  EXPECT_EQ(a->referenceCount(), 2u);
  a.reset();
  c.reset();
  EXPECT_EQ(g_alive, 0);
}

}  // namespace
}  // namespace eng
