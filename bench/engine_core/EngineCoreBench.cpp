// One Stage::step (scheduler + actions, no drawing) over a tree of 1,000 nodes running 1,000
// actions (sequences, easings, spawns, repeat-forever), plus the heap allocations per steady-state
// frame (operator new and malloc, bench/support/AllocationCounter).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/actions/ActionManager.h"
#include "support/AllocationCounter.h"

namespace {

using namespace eng;

// Four action shapes, cycled over the nodes.
Action* makeAction(int i) {
  switch (i % 4) {
    case 0:
      return RepeatForever::create(Sequence::create(
          {EaseSineOut::create(ScaleBy::create(0.12f, 0.8f, 1.2f)),
           EaseSineIn::create(ScaleBy::create(0.12f, 1.25f, 0.8333f)), DelayTime::create(0.05f)}));
    case 1:
      return RepeatForever::create(Sequence::create(
          {EaseSineInOut::create(MoveBy::create(0.66f, Vec2(0, 20))),
           EaseSineInOut::create(MoveBy::create(0.66f, Vec2(0, -20)))}));
    case 2:
      return RepeatForever::create(Spawn::create(
          {RotateBy::create(0.5f, 30.0f),
           Sequence::create({FadeTo::create(0.25f, 100), FadeTo::create(0.25f, 255), CallFunc::create([] {})})}));
    default:
      return RepeatForever::create(Sequence::create(
          {EaseIn::create(SkewBy::create(0.5f, 5.0f, 0.0f), 1.0f), EaseIn::create(SkewBy::create(0.5f, -5.0f, 0.0f), 1.0f),
           TintTo::create(0.2f, 120, 120, 140), TintTo::create(0.2f, 255, 255, 255)}));
  }
}

// 10 layers of 10 groups of 10 leaves: 1,000 nodes below the scene, each running one action;
// every tenth node also has a per-frame update and a timer.
void buildScene() {
  Scene* scene = Scene::create();
  context().stage().runWithScene(scene);
  int index = 0;
  auto decorate = [&index](Node* node) {
    node->runAction(makeAction(index));
    if (index % 10 == 0) {
      node->schedule([](float) {}, 0.0f, "tick");
      node->scheduleOnce([](float) {}, 1e9f, "never");
    }
    ++index;
  };
  for (int a = 0; a < 10; ++a) {
    Node* layer = Node::create();
    scene->addChild(layer, a);
    decorate(layer);
    for (int b = 0; b < 9; ++b) {
      Node* group = Node::create();
      layer->addChild(group);
      decorate(group);
      for (int c = 0; c < 10; ++c) {
        Node* leaf = Node::create();
        leaf->setPosition(float(c * 10), float(b * 10));
        group->addChild(leaf);
        decorate(leaf);
      }
    }
  }
}

void BM_StepThousandNodesThousandActions(benchmark::State& state) {
  buildScene();
  Stage& stage = context().stage();
  for (int i = 0; i < 600; ++i) stage.step(1.0f / 60.0f);  // past every first round: steady state
  state.counters["actions"] = static_cast<double>(context().actionManager().numberOfRunningActions());
  const uint64_t before = AllocationCount();
  long long steps = 0;
  for (auto _ : state) {
    stage.step(1.0f / 60.0f);
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(AllocationCount() - before) / double(steps);
  stage.end();
}
BENCHMARK(BM_StepThousandNodesThousandActions)->Unit(benchmark::kMicrosecond);

}  // namespace
