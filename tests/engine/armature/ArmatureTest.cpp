// Armatures made from a small data set: poses between and at keys, loop wrap, event order, blending,
// speed, pausing, callbacks that change the armature mid-event, and where the displays are drawn.
#include "engine/armature/ArmatureFixture.h"
#include "engine/base/Context.h"

#include "engine/armature/Armature.h"
#include "engine/runtime/Stage.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

// Plays a two-bone armature and checks its poses, the events it reports and the quads it draws.
// The fixture registers the data set, creates the armature and sends movement and frame events
// into one list, so their order relative to each other can be compared. Most tests advance the
// animation directly by one frame at a time; others go through the scheduler, the node's update or
// a renderer. The arm is a child of the body with its own z below it, which lets the drawing test
// tell update order from draw order. Expected numbers come from the rest positions plus the key
// offsets in this text.
const std::string kStick = R"(<armatures version="1">
  <armature name="stick">
    <bone name="body" x="10" y="20" z="1"><display frame="body.png"/></bone>
    <bone name="arm" parent="body" x="5" z="0"><display frame="arm.png"/><display frame="arm2.png"/></bone>
    <movement name="wave" fps="8" duration="4">
      <track bone="arm">
        <key frame="0"/>
        <key frame="2" x="4" display="1"/>
        <key frame="4" ease="step"/>
      </track>
      <event frame="0" name="a"/><event frame="2" name="b"/><event frame="4" name="c"/>
    </movement>
    <movement name="slide" fps="8" duration="2" loop="0" blend="2">
      <track bone="body"><key frame="0" a="255"/><key frame="2" x="8" a="0"/></track>
    </movement>
    <movement name="turn" fps="8" duration="1">
      <track bone="body"><key frame="0" rotation="90"/></track>
    </movement>
  </armature>
</armatures>)";

constexpr float kFrame = 0.125f;  // one frame at 8 fps, exact in binary

class ArmaturePlayTest : public armaturetest::ArmatureTest {
protected:
  void SetUp() override {
    ArmatureTest::SetUp();
    // The fatal checks stop the setup before the armature is used, since a refused data set would
    // leave it null. The three pictures share one sheet, which the drawing test relies on.
    ASSERT_TRUE(addDataSet("stick", {{"body.png", 4, 2}, {"arm.png", 2, 2, 255, 0, 0}, {"arm2.png", 2, 2, 0, 0, 255}},
                           kStick));
    armature = Armature::create("stick");
    ASSERT_TRUE(armature);
    arm = armature->boneIndex("arm");
    body = armature->boneIndex("body");
    armature->animation().setMovementEventCallback([this](Armature*, MovementEventType type, const std::string& name) {
      events.push_back(std::string(movementEventName(type)) + ":" + name);
      // The hook runs after the event is recorded, so an event that triggers a change is itself
      // still in the list. The hook is empty unless a test sets it.
      if (onEvent) onEvent(events.back());
    });
    armature->animation().setFrameEventCallback([this](Armature*, const std::string& name, int frame) {
      events.push_back(name + "@" + std::to_string(frame));
      if (onEvent) onEvent(events.back());
    });
  }
  // Returns only what this one frame produced, because the list is cleared first. Events that
  // play() might have sent earlier have to be checked before calling it.
  std::vector<std::string> step() {
    events.clear();
    armature->animation().advance(kFrame);
    return events;
  }
  // The position is relative to the parent bone: the arm at rest gives 5, not the 15 it has with
  // the body's 10 added.
  float armX() const { return armature->bonePose(arm).transform.x; }

  RefPtr<Armature> armature;
  int arm = -1, body = -1;
  std::vector<std::string> events;
  std::function<void(const std::string&)> onEvent;
};

TEST_F(ArmaturePlayTest, PosesFrameByFrameAcrossKeysAndTheLoopWrap) {
  armature->animation().play("wave");
  struct Expect {
    float x;
    int display;
  };
  // Rest x 5; keys at 0 (+0), 2 (+4, display 1), 4 (+0, step); the loop wraps at 4.
  const Expect frames[] = {{5, 0}, {7, 0}, {9, 1}, {7, 1}, {5, 0}, {7, 0}};
  // Each pose is read before advancing, so the first row checks that play() itself sets frame 0.
  // Frame 1 is halfway to the key at 2, so x is 5 + 4 / 2 = 7, while the display stays 0 until
  // that key is reached. Frame 4 already shows frame 0 of the next round.
  for (size_t i = 0; i < std::size(frames); ++i) {
    EXPECT_FLOAT_EQ(frames[i].x, armX()) << "frame " << i;
    EXPECT_EQ(frames[i].display, armature->bonePose(arm).display) << "frame " << i;
    armature->animation().advance(kFrame);
  }
  armature->animation().play("wave");
  armature->animation().advance(kFrame / 2);
  // Half a frame is a quarter of the way to the key at 2: 5 + 4 * 0.25 = 6.
  EXPECT_FLOAT_EQ(6.0f, armX());
}

TEST_F(ArmaturePlayTest, EventsComeInOrderAroundTheLastFrame) {
  armature->animation().play("wave");
  EXPECT_TRUE(events.empty());  // delivered by the next step, not from inside play
  EXPECT_EQ((std::vector<std::string>{"start:wave", "a@0"}), step());
  EXPECT_EQ((std::vector<std::string>{"b@2"}), step());
  EXPECT_EQ((std::vector<std::string>{}), step());
  // The step that reaches frame 4 finishes the old round first and then opens the new one, so the
  // event on the last frame comes before the loop event and frame 0 comes after it.
  EXPECT_EQ((std::vector<std::string>{"c@4", "loopComplete:wave", "a@0"}), step());
  EXPECT_EQ((std::vector<std::string>{}), step());

  // The explicit 0 overrides the movement's own blend of 2 frames.
  armature->animation().play("slide", 0);
  EXPECT_EQ((std::vector<std::string>{"start:slide"}), step());
  EXPECT_EQ((std::vector<std::string>{"complete:slide"}), step());
  EXPECT_TRUE(armature->animation().isComplete());
  EXPECT_FALSE(armature->animation().isPlaying());
  EXPECT_EQ((std::vector<std::string>{}), step());
  // Rest 10 plus the last key's 8. The time stays at the end instead of wrapping back to 10.
  EXPECT_FLOAT_EQ(18.0f, armature->bonePose(body).transform.x);  // holds the last frame
  EXPECT_EQ(0, armature->boneDisplay(body)->opacity());

  // Loop settings: 0 forces once, 1 forces a loop, -1 takes the movement's own.
  armature->animation().play("wave", 0, ArmatureAnimation::kLoopOnce);
  EXPECT_FALSE(armature->animation().isLooping());
  armature->animation().play("slide", 0, ArmatureAnimation::kLoopForever);
  EXPECT_TRUE(armature->animation().isLooping());
  // Here the movement is chosen by index: 1 is "slide", whose data says loop="0".
  armature->animation().play(1, 0, ArmatureAnimation::kLoopFromData);
  EXPECT_FALSE(armature->animation().isLooping());
}

TEST_F(ArmaturePlayTest, ACallbackMayStartAnotherMovementOrRemoveTheArmature) {
  armature->animation().play("wave");
  onEvent = [this](const std::string& event) {
    if (event == "c@4") armature->animation().play("slide", 0);
  };
  // Three steps take the movement to frame 3, so the next one reaches the event on frame 4 that
  // starts the other movement.
  step(), step(), step();
  EXPECT_EQ((std::vector<std::string>{"c@4"}), step());  // the old movement's rest is dropped
  EXPECT_EQ("slide", armature->animation().currentMovementName());
  EXPECT_EQ((std::vector<std::string>{"start:slide"}), step());

  // The parent holds the only reference; removal from inside the event must not free us mid-step.
  RefPtr<Node> parent(Node::create());
  parent->addChild(armature.get());
  Armature* raw = armature.get();
  // Drops the fixture's reference. From here step() and armX() must not be used, since they go
  // through this pointer; the raw pointer stays valid only while the parent, or the running
  // update, keeps the armature alive.
  armature = nullptr;
  bool removed = false;
  onEvent = [&](const std::string& event) {
    if (event == "complete:slide") {
      raw->removeFromParent();
      removed = true;
    }
  };
  // The movement was left at frame 1 of 2, so one more frame completes it and the callback removes
  // the armature while its update is still running.
  raw->update(kFrame);
  EXPECT_TRUE(removed);
  EXPECT_EQ(0u, parent->childCount());
}

TEST_F(ArmaturePlayTest, BlendsIntoTheNextMovementAndScalesItsSpeed) {
  armature->animation().play("wave");
  step(), step();
  EXPECT_FLOAT_EQ(9.0f, armX());
  armature->animation().play("slide");  // blends over its own 2 frames; the arm goes back to rest 5
  // Starting a blend must not make the pose jump: the arm still shows the 9 it had at frame 2 of
  // the old movement.
  EXPECT_FLOAT_EQ(9.0f, armX());
  step();
  // One of two blend frames is done, so the arm is halfway from 9 to 5. The new movement has no
  // track for the arm, which is why its target is the rest pose.
  EXPECT_FLOAT_EQ(7.0f, armX());
  step();
  EXPECT_FLOAT_EQ(5.0f, armX());

  armature->animation().setSpeedScale(0.5f);
  armature->animation().play("wave", 0);
  step();
  // At half speed one 8 fps frame of time moves the movement by 0.5 frames, giving 5 + 4 * 0.25 =
  // 6 for the arm.
  EXPECT_FLOAT_EQ(0.5f, armature->animation().currentFrame());
  EXPECT_FLOAT_EQ(6.0f, armX());
}

TEST_F(ArmaturePlayTest, PausesAndResumesWithTheNode) {
  armature->animation().play("wave");
  Scheduler& scheduler = eng::context().scheduler();
  // Time comes from the scheduler in this test, so the armature has to be resumed before an update
  // can reach it.
  armature->resume();
  scheduler.update(kFrame);
  EXPECT_FLOAT_EQ(1.0f, armature->animation().currentFrame());
  armature->pause();
  scheduler.update(kFrame);
  // The time that passes during the pause is not made up later: the next update after resuming
  // goes from 1 to 2, not to 3.
  EXPECT_FLOAT_EQ(1.0f, armature->animation().currentFrame());
  armature->resume();
  scheduler.update(kFrame);
  EXPECT_FLOAT_EQ(2.0f, armature->animation().currentFrame());
  armature->pause();
}

TEST_F(ArmaturePlayTest, DrawsEveryDisplayInZOrderInOneCall) {
  armaturetest::VertexDevice device;
  Renderer renderer(device);
  const auto drawCentres = [&] {
    // Without this the draws of an earlier call would still be in the list and the counts below
    // would be wrong.
    device.quads.clear();
    armature->visit(renderer, Mat4::IDENTITY, 0);
    renderer.render(640, 960);
    std::vector<Vec2> centres;
    // A quad is four vertices, and corners 0 and 3 lie opposite each other, so their midpoint is
    // the centre even when the quad is turned.
    for (const auto& call : device.quads)
      for (size_t i = 0; i < call.size(); i += 4)
        centres.push_back({(call[i].x + call[i + 3].x) / 2, (call[i].y + call[i + 3].y) / 2});
    return centres;
  };
  armature->setPosition(100, 0);
  armature->animation().play("wave");
  std::vector<Vec2> centres = drawCentres();
  // Both pictures come from the same sheet, so the two displays fit in one draw call.
  ASSERT_EQ(1u, device.quads.size());
  ASSERT_EQ(2u, centres.size());
  // 100 for the armature, 10 for the body and 5 for the arm make 115. The arm's quad comes first
  // although its bone is updated after its parent.
  EXPECT_EQ(Vec2(115, 20), centres[0]);  // the arm (z 0) under the body (z 1)
  EXPECT_EQ(Vec2(110, 20), centres[1]);
  // Index 4 is the first corner of the second quad, the body. Its 4 x 2 picture is centred on
  // (110, 20), so that corner is at 110 - 2 and 20 - 1.
  EXPECT_FLOAT_EQ(108.0f, device.quads[0][4].x);  // the body's 4 x 2 picture around its origin
  EXPECT_FLOAT_EQ(19.0f, device.quads[0][4].y);

  // A clockwise quarter turn of the body carries the arm from its right to below it.
  armature->animation().play("turn");
  centres = drawCentres();
  ASSERT_EQ(2u, centres.size());
  EXPECT_NEAR(110.0f, centres[0].x, 1e-4);
  // The arm's offset of (5, 0) becomes (0, -5), so y is 20 - 5. The turn goes through sine and
  // cosine, hence the tolerance.
  EXPECT_NEAR(15.0f, centres[0].y, 1e-4);

  // Tints multiply with the keyed colour; the armature's opacity reaches every display.
  armature->setBoneColor(body, {200, 100, 50});
  armature->setOpacity(128);
  // The current movement keys no colour on the body, so the tint comes through unchanged. It is
  // read back without another step, so setting it must act at once.
  EXPECT_EQ((Color3B{200, 100, 50}), armature->boneDisplay(body)->color());
  EXPECT_EQ(128, armature->boneDisplay(body)->opacity());
  EXPECT_EQ(128, armature->boneDisplay(arm)->opacity());
}

TEST_F(ArmaturePlayTest, UnknownNamesAndBadFilesLogOneLineAndGiveNothing) {
  m_log.clear();
  EXPECT_FALSE(Armature::create("ghost"));
  EXPECT_EQ((std::vector<std::string>{"Armature \"ghost\" not found in the armature data"}), m_log);
  m_log.clear();
  EXPECT_FALSE(armature->animation().play("dance"));
  armature->animation().play(9);
  // One line for the unknown name and one for index 9, which is past the three movements. Neither
  // call may start anything, so the current movement is still -1.
  EXPECT_EQ(2u, m_log.size());
  EXPECT_EQ(-1, armature->animation().currentMovement());

  m_log.clear();
  // The bone names itself as parent, the shortest possible ring.
  EXPECT_FALSE(addDataSet("broken", {{"x.png", 2, 2}},
                          "<armatures version=\"1\"><armature name=\"b\"><bone name=\"p\" parent=\"p\"/></armature>"
                          "</armatures>"));
  ASSERT_EQ(1u, m_log.size());
  EXPECT_EQ("Armature data broken.xml refused: bone \"p\" is its own ancestor in <armature \"b\">", m_log[0]);
  // A refused file must leave nothing registered, not even the armature whose name was read.
  EXPECT_FALSE(eng::context().armatures().armatureData("b"));
  m_log.clear();
  EXPECT_FALSE(eng::context().armatures().addArmatureFileInfo("none.png", "none.plist", "none.xml"));
  // Three files are missing, but the call stops with a single line.
  EXPECT_EQ(1u, m_log.size()) << m_log[0];
}

}  // namespace
