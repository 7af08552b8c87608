// Scene work that grows with the tree: one finger move delivered with 10 to 10,000 node-bound touch
// listeners in the running scene, and build / enter / teardown of N nodes that each have a touch
// listener and a timer, at N and 4 N in one run (ratios near 4 mean linear; the median total ratio of
// the iterations beside the ratio of their sums). Allocations are operator new and malloc calls
// (bench/support/AllocationCounter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Context.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A node with a listener that claims touches only when asked to, and a timer that never fires.
Node* makeListeningNode(bool claims) {
  Node* node = Node::create();
  auto* listener = TouchOneByOneListener::create();
  listener->onTouchBegan = [claims](Touch*, Event*) { return claims; };
  listener->onTouchMoved = [](Touch*, Event*) {};
  node->addEventListener(listener);
  node->scheduleOnce([](float) {}, 1e9f, "never");
  return node;
}

void BM_TouchMove(benchmark::State& state) {
  const int listeners = static_cast<int>(state.range(0));
  Scene* scene = Scene::create();
  for (int i = 0; i < listeners; ++i) scene->addChild(makeListeningNode(i == 0));
  context().stage().runWithScene(scene);
  context().autoreleasePool().drain();
  EventDispatcher& dispatcher = context().eventDispatcher();
  const std::vector<TouchPoint> down{{0, {10, 10}}};
  const std::vector<TouchPoint> moves[2] = {{{0, {20, 20}}}, {{0, {30, 30}}}};
  dispatcher.handleTouches(TouchPhase::Began, down);
  dispatcher.handleTouches(TouchPhase::Moved, moves[1]);
  const uint64_t before = AllocationCount();
  long long count = 0;
  for (auto _ : state) dispatcher.handleTouches(TouchPhase::Moved, moves[count++ & 1]);
  state.counters["allocs_per_move"] = double(AllocationCount() - before) / double(count);
  dispatcher.handleTouches(TouchPhase::Ended, moves[0]);
  context().stage().end();
  context().autoreleasePool().drain();
}
BENCHMARK(BM_TouchMove)->ArgName("listeners")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

struct Phases {
  double build = 0, enter = 0, teardown = 0;
};

// Builds N listening nodes under a scene outside the stage, enters it, then tears it down.
Phases buildEnterTeardown(int nodes) {
  Phases phases;
  auto start = Clock::now();
  Scene* scene = Scene::create();
  scene->retain();
  for (int i = 0; i < nodes; ++i) scene->addChild(makeListeningNode(false));
  context().autoreleasePool().drain();
  phases.build = millisSince(start);
  start = Clock::now();
  context().stage().runWithScene(scene);
  phases.enter = millisSince(start);
  start = Clock::now();
  context().stage().end();
  scene->release();
  context().autoreleasePool().drain();
  phases.teardown = millisSince(start);
  return phases;
}

double total(const Phases& p) { return p.build + p.enter + p.teardown; }

void BM_SceneBuildEnterTeardown(benchmark::State& state) {
  constexpr int kSmall = 2000, kLarge = 8000;
  Phases small, large;
  std::vector<double> totalRatios;  // of each iteration, for a median that one slow pass does not move
  for (auto _ : state) {
    const Phases s = buildEnterTeardown(kSmall);
    const Phases l = buildEnterTeardown(kLarge);
    small.build += s.build, small.enter += s.enter, small.teardown += s.teardown;
    large.build += l.build, large.enter += l.enter, large.teardown += l.teardown;
    totalRatios.push_back(total(l) / total(s));
  }
  const double runs = double(totalRatios.size());
  state.counters["build_2k_ms"] = small.build / runs;
  state.counters["enter_2k_ms"] = small.enter / runs;
  state.counters["teardown_2k_ms"] = small.teardown / runs;
  state.counters["build_8k_ms"] = large.build / runs;
  state.counters["enter_8k_ms"] = large.enter / runs;
  state.counters["teardown_8k_ms"] = large.teardown / runs;
  state.counters["build_ratio"] = large.build / small.build;
  state.counters["enter_ratio"] = large.enter / small.enter;
  state.counters["teardown_ratio"] = large.teardown / small.teardown;
  state.counters["total_ratio"] = total(large) / total(small);
  std::sort(totalRatios.begin(), totalRatios.end());
  state.counters["total_ratio_median"] = totalRatios[totalRatios.size() / 2];
}
BENCHMARK(BM_SceneBuildEnterTeardown)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
