// Touch claiming and swallowing, scene-graph priority, all-at-once touches, keys, custom events,
// and listeners following their node.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/CustomEvent.h"
#include "engine/core/CustomEventListener.h"
#include "engine/core/KeyboardListener.h"
#include "engine/runtime/Stage.h"
#include "engine/core/TouchAllAtOnceListener.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/EventDispatcher.h"

namespace eng {
namespace {

// Touches, keys and custom events are pushed through the context's dispatcher, and the listeners'
// callbacks write to a log whose order is then compared with the expected one. SetUp gives every
// test a new running scene, and TearDown ends the stage, which drops the listeners before the next
// test. Most listeners are built by touchNode(), and touch() sends a single touch straight to the
// dispatcher. Only the test of queued input needs a stage step to have its touch delivered.
class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    // The scene has to be running before a touch is sent, since a listener whose node is outside
    // the running scene stays silent.
    context().stage().runWithScene(scene);
  }
  void TearDown() override { context().stage().end(); }

  EventDispatcher& dispatcher() { return context().eventDispatcher(); }

  // A node with a one-by-one listener that records every call as "<name>:<phase><id>".
  TouchOneByOneListener* touchNode(const std::string& name, Node* parent, int z, bool claim, bool swallow) {
    Node* node = Node::create();
    parent->addChild(node, z);
    nodes[name] = node;
    TouchOneByOneListener* l = TouchOneByOneListener::create();
    l->setSwallowTouches(swallow);
    // name and claim are captured by copy because the callback outlives this call. log is reached
    // through this, so the fixture must live as long as the listener can be called.
    l->onTouchBegan = [=, this](Touch* t, Event*) {
      log.push_back(name + ":b" + std::to_string(t->id()));
      return claim;
    };
    l->onTouchMoved = [=, this](Touch* t, Event*) { log.push_back(name + ":m" + std::to_string(t->id())); };
    l->onTouchEnded = [=, this](Touch* t, Event*) { log.push_back(name + ":e" + std::to_string(t->id())); };
    l->onTouchCancelled = [=, this](Touch* t, Event*) { log.push_back(name + ":c" + std::to_string(t->id())); };
    node->addEventListener(l);
    return l;
  }
  void touch(TouchPhase phase, int id, Vec2 at = Vec2()) { dispatcher().handleTouches(phase, {{id, at}}); }

  Scene* scene = nullptr;
  std::map<std::string, Node*> nodes;
  std::vector<std::string> log;
};

TEST_F(Events, FrontMostNodeHearsFirstAndSwallowingStopsLowerListeners) {
  touchNode("back", scene, 0, true, true);
  touchNode("front", scene, 5, false, false);
  touchNode("middle", scene, 1, true, true);
  touch(TouchPhase::Began, 0);
  // front does not claim the touch, so it passes on to middle, which claims and swallows it. back
  // would have claimed it too but is not asked.
  EXPECT_EQ(log, (std::vector<std::string>{"front:b0", "middle:b0"}));
}

TEST_F(Events, DrawOrderDecidesAmongEqualZAndNesting) {
  Node* panel = Node::create();
  scene->addChild(panel, 1);
  touchNode("first", scene, 1, false, false);  // arrives after the panel: drawn over it
  touchNode("inPanelBehind", panel, -1, false, false);
  touchNode("inPanel", panel, 0, false, false);
  touch(TouchPhase::Began, 0);
  // Listeners are called in the reverse of the drawing order. The panel and its children lie below
  // first as one group, and z is compared only between siblings: inside the panel 0 comes before
  // -1.
  EXPECT_EQ(log, (std::vector<std::string>{"first:b0", "inPanel:b0", "inPanelBehind:b0"}));
}

TEST_F(Events, ClaimedTouchGoesOnlyToItsClaimers) {
  touchNode("top", scene, 2, false, false);
  touchNode("claimer", scene, 1, true, false);
  touchNode("lower", scene, 0, false, false);
  touch(TouchPhase::Began, 3);
  touch(TouchPhase::Moved, 3, Vec2(5, 5));
  touch(TouchPhase::Ended, 3, Vec2(6, 6));
  touch(TouchPhase::Moved, 3);  // the finger is up: ignored
  // All three hear Began because claimer does not swallow, but only the listener that returned
  // true gets the later phases. Returning false means no Moved and no Ended for that touch.
  EXPECT_EQ(log, (std::vector<std::string>{"top:b3", "claimer:b3", "lower:b3", "claimer:m3", "claimer:e3"}));
}

TEST_F(Events, CancelGoesToTheClaimer) {
  touchNode("claimer", scene, 0, true, true);
  touch(TouchPhase::Began, 1);
  touch(TouchPhase::Cancelled, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"claimer:b1", "claimer:c1"}));
}

TEST_F(Events, AllAtOnceListenersGetTheUnswallowedTouchesWithIdsAndLocations) {
  Node* board = Node::create();
  scene->addChild(board);
  std::vector<std::string> seen;
  TouchAllAtOnceListener* all = TouchAllAtOnceListener::create();
  auto record = [&](const char* phase) {
    // The inner lambda outlives the call to record(), so phase is copied; it points to a string
    // literal, which stays valid. seen is held by reference and has to outlive the dispatches.
    return [&seen, phase](const std::vector<Touch*>& touches, Event*) {
      for (Touch* t : touches)
        seen.push_back(std::string(phase) + std::to_string(t->id()) + "@" + std::to_string(int(t->location().x)) +
                       "d" + std::to_string(int(t->delta().x)));
    };
  };
  all->onTouchesBegan = record("b");
  all->onTouchesMoved = record("m");
  all->onTouchesEnded = record("e");
  board->addEventListener(all);
  touchNode("blocker", scene, 1, true, true);
  // The extra reference keeps the node valid through its removal from the parent, until the
  // release() below.
  nodes["blocker"]->retain();
  touch(TouchPhase::Began, 0, Vec2(10, 0));  // swallowed by the blocker
  nodes["blocker"]->removeFromParent();       // its listener goes with it
  nodes["blocker"]->release();
  dispatcher().handleTouches(TouchPhase::Began, {{1, Vec2(20, 0)}, {2, Vec2(30, 0)}});
  dispatcher().handleTouches(TouchPhase::Moved, {{1, Vec2(25, 0)}, {2, Vec2(31, 0)}});
  touch(TouchPhase::Ended, 2, Vec2(31, 0));
  // Touch 0 is missing because it was swallowed. delta is measured from the same id's last place:
  // touch 1 goes from 20 to 25 and gives 5, and a new touch gives 0. The Ended of touch 2 repeats
  // x 31 and still reports the 1 of the move before it, not 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"b1@20d0", "b2@30d0", "m1@25d5", "m2@31d1", "e2@31d1"}));
  // Touch 1 has not ended, so it can still be found by its id, while touch 2 was forgotten after
  // its Ended.
  EXPECT_NE(dispatcher().touchById(1), nullptr);
  EXPECT_EQ(dispatcher().touchById(2), nullptr);
}

TEST_F(Events, ListenersFollowTheirNodesPauseAndRunningState) {
  TouchOneByOneListener* l = touchNode("n", scene, 0, false, false);
  nodes["n"]->pause();
  touch(TouchPhase::Began, 0);
  EXPECT_TRUE(log.empty());
  nodes["n"]->resume();
  touch(TouchPhase::Began, 1);
  EXPECT_EQ(log, std::vector<std::string>{"n:b1"});
  l->setEnabled(false);
  touch(TouchPhase::Began, 2);
  // The size stays at 1 because a disabled listener is passed over although its node is running.
  // It keeps its registration, so setEnabled(true) is enough to bring it back.
  EXPECT_EQ(log.size(), 1u);
  l->setEnabled(true);
  Node* loose = Node::create();  // not in the scene: its listener is silent
  TouchOneByOneListener* silent = TouchOneByOneListener::create();
  silent->onTouchBegan = [&](Touch*, Event*) { log.push_back("loose"); return false; };
  loose->addEventListener(silent);
  touch(TouchPhase::Began, 3);
  EXPECT_EQ(log.back(), "n:b3");
}

TEST_F(Events, ListenersSharingANodeLeaveOneByOneOrAllWithTheNode) {
  touchNode("first", scene, 0, false, false);
  Node* node = nodes["first"];
  std::vector<TouchOneByOneListener*> more;
  for (const char* name : {"second", "third"}) {
    TouchOneByOneListener* l = TouchOneByOneListener::create();
    l->onTouchBegan = [this, name](Touch*, Event*) { log.push_back(name); return false; };
    node->addEventListener(l);
    more.push_back(l);
  }
  // Taken while first, second and third are all registered. The later before - 3 therefore counts
  // second, which is removed by hand, and the two that leave with the node.
  const size_t before = dispatcher().listenerCount();
  dispatcher().removeListener(more[0]);  // one in the middle of the node's listeners
  touch(TouchPhase::Began, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"first:b0", "third"}));
  node->pause();
  touch(TouchPhase::Began, 1);
  // Pausing the node silences both listeners still on it, so the log keeps its two entries.
  EXPECT_EQ(log.size(), 2u);
  node->resume();
  node->removeFromParent();
  EXPECT_EQ(dispatcher().listenerCount(), before - 3);
  EXPECT_FALSE(more[1]->isRegistered());
}

TEST_F(Events, AddingAndRemovingDuringDispatchIsSafe) {
  Node* a = Node::create();
  scene->addChild(a, 2);
  Node* b = Node::create();
  scene->addChild(b, 1);
  TouchOneByOneListener* lb = TouchOneByOneListener::create();
  lb->onTouchBegan = [&](Touch*, Event*) { log.push_back("b"); return false; };
  b->addEventListener(lb);
  TouchOneByOneListener* la = TouchOneByOneListener::create();
  la->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("a");
    // b lies below a and would be next in this same dispatch, so the removal has to take effect at
    // once and not after the event.
    b->removeFromParent();  // frees b and its listener's registration mid-dispatch
    Node* c = Node::create();
    scene->addChild(c, 3);
    TouchOneByOneListener* lc = TouchOneByOneListener::create();
    lc->onTouchBegan = [&](Touch*, Event*) { log.push_back("c"); return false; };
    c->addEventListener(lc);
    return false;
  };
  a->addEventListener(la);
  touch(TouchPhase::Began, 0);
  EXPECT_EQ(log, std::vector<std::string>{"a"});  // b is gone, c starts with the next event
  touch(TouchPhase::Began, 1);
  // In the second dispatch c, at z 3, is heard before a at z 2. The callback of a then adds
  // another c, which again has to wait for a later event.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a"}));
}

TEST_F(Events, FixedPrioritiesWrapTheSceneGraph) {
  auto fixed = [&](const std::string& name, int priority) {
    TouchOneByOneListener* l = TouchOneByOneListener::create();
    l->onTouchBegan = [=, this](Touch*, Event*) { log.push_back(name); return false; };
    dispatcher().addListenerWithFixedPriority(l, priority);
  };
  fixed("plus", 1);
  touchNode("node", scene, 0, false, false);
  fixed("minus", -1);
  fixed("minus2", -2);
  touch(TouchPhase::Began, 0);
  // Lower numbers are called first, and scene-graph listeners stand between the negative and the
  // positive ones: -2, -1, node, 1. The order of registration plays no part here. No listener
  // claims the touch, so it runs through all four.
  EXPECT_EQ(log, (std::vector<std::string>{"minus2", "minus", "node:b0", "plus"}));
}

TEST_F(Events, KeysKeepBackAndMenuApart) {
  std::vector<std::string> keys;
  KeyboardListener* l = KeyboardListener::create();
  l->onKeyPressed = [&](KeyCode k, Event*) { keys.push_back(k == KeyCode::Back ? "+back" : "+other"); };
  l->onKeyReleased = [&](KeyCode k, Event*) {
    keys.push_back(k == KeyCode::Back ? "-back" : k == KeyCode::Menu ? "-menu" : "-other");
  };
  scene->addEventListener(l);
  // The second argument picks the callback: true calls onKeyPressed, false calls onKeyReleased.
  // Menu and Enter are released below without a press before them and are delivered all the same.
  dispatcher().dispatchKey(KeyCode::Back, true);
  dispatcher().dispatchKey(KeyCode::Back, false);
  dispatcher().dispatchKey(KeyCode::Menu, false);
  dispatcher().dispatchKey(KeyCode::Enter, false);
  EXPECT_EQ(keys, (std::vector<std::string>{"+back", "-back", "-menu", "-other"}));
}

TEST_F(Events, CustomEventsReachListenersOfTheirNameWithTheData) {
  int payload = 42;
  std::vector<int> seen;
  dispatcher().addListenerWithFixedPriority(
      CustomEventListener::create("keyboard_did_hide", [&](CustomEvent* e) { seen.push_back(*static_cast<int*>(e->userData())); }),
      1);
  CustomEventListener* other = CustomEventListener::create("other", [&](CustomEvent*) { seen.push_back(-1); });
  scene->addEventListener(other);
  dispatcher().dispatchCustomEvent("keyboard_did_hide", &payload);
  EXPECT_EQ(seen, std::vector<int>{42});
  dispatcher().removeListener(other);
  dispatcher().dispatchCustomEvent("other");
  EXPECT_EQ(seen, std::vector<int>{42});
}

TEST_F(Events, QueuedInputWaitsForTheStep) {
  touchNode("n", scene, 0, true, true);
  // queueTouches() calls no listener by itself. The touch waits until the stage takes its step, so
  // the log is still empty on the next line.
  dispatcher().queueTouches(TouchPhase::Began, {{0, Vec2(1, 1)}});
  EXPECT_TRUE(log.empty());
  context().stage().step(1.0f / 60.0f);
  EXPECT_EQ(log, std::vector<std::string>{"n:b0"});
}

}  // namespace
}  // namespace eng
