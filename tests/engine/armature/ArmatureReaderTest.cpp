// What the armature reader accepts and how it refuses bad files: one reason, no data.
#include "engine/armature/ArmatureReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

// Parses one valid armature document and checks the data made from it, then breaks the same
// document one edit at a time and checks the reason given. The document is built to exercise the
// reader's ordering: a child bone stands before its parent, two bones share a z, and a later event
// stands before an earlier one. Because the refusal cases differ from an accepted text by a single
// replacement, the reported reason can be tied to that edit. Changing this text can therefore
// break the search strings used further down.
const std::string kGood = R"(<armatures version="1">
  <armature name="stick">
    <bone name="arm" parent="body" x="5" z="0"><display frame="arm.png"/><display frame="arm2.png"/></bone>
    <bone name="body" x="10" y="20" z="1"><display frame="body.png" pivotX="0" pivotY="1"/></bone>
    <bone name="tip" parent="arm" rotation="30" scaleX="2" z="1"/>
    <movement name="wave" fps="8" duration="4" blend="2">
      <track bone="arm">
        <key frame="0" ease="sineIn"/>
        <key frame="2" skewX="10" skewY="20" display="1" a="128"/>
      </track>
      <event frame="4" name="late"/>
      <event frame="1" name="early"/>
    </movement>
    <movement name="once" duration="2" loop="0"/>
  </armature>
</armatures>)";

// Only the first match is replaced, so a search string must be long enough to hit the intended
// place. A string that is not found fails the test here; otherwise the untouched valid document
// would be parsed and the failure would point at the reader.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Passed to the reader as its check on display frames. It knows just the pictures the valid
// document uses, so "leg.png" is refused.
bool knownFrame(const std::string& frame) { return frame == "arm.png" || frame == "arm2.png" || frame == "body.png"; }

TEST(ArmatureReaderTest, ReadsBonesMovementsKeysAndEvents) {
  std::string error;
  const auto file = ArmatureReader::parse(kGood, knownFrame, error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(1u, file->armatures.size());
  const ArmatureData& a = file->armatures[0];
  ASSERT_EQ(3u, a.bones.size());
  // Parents are stored as indices into bones, with -1 for a root. The arm comes first in the file,
  // so its parent's name must be resolved to a bone that stands later.
  EXPECT_EQ(1, a.bones[0].parent);
  EXPECT_EQ(-1, a.bones[1].parent);
  EXPECT_EQ((std::vector<int>{1, 0, 2}), a.updateOrder);  // parents first
  EXPECT_EQ((std::vector<int>{0, 1, 2}), a.drawOrder);    // by z, then file order
  // A rotation is stored as two equal skews, so rotation="30" must show up in both.
  EXPECT_FLOAT_EQ(30.0f, a.bones[2].rest.skewX);
  EXPECT_FLOAT_EQ(30.0f, a.bones[2].rest.skewY);
  EXPECT_FLOAT_EQ(0.0f, a.bones[1].displays[0].pivotX);
  // This display gives no pivot, so it gets the default of 0.5.
  EXPECT_FLOAT_EQ(0.5f, a.bones[0].displays[1].pivotY);
  EXPECT_EQ(-1, samplePose(a, a.movements[0], 2, 0.0f).display);  // a bone without displays

  const MovementData& wave = a.movements[0];
  EXPECT_EQ("wave", wave.name);
  EXPECT_FLOAT_EQ(8.0f, wave.fps);
  EXPECT_TRUE(wave.loop);
  EXPECT_EQ(2, wave.blend);
  // One entry per bone: the arm uses track 0, and -1 marks the bones this movement has no track
  // for.
  EXPECT_EQ((std::vector<int>{0, -1, -1}), wave.trackOfBone);
  const KeyFrame& key = wave.tracks[0].keys[1];
  EXPECT_EQ(Ease::SineIn, wave.tracks[0].keys[0].ease);
  EXPECT_FLOAT_EQ(20.0f, key.offset.skewY);
  EXPECT_EQ(1, key.display);
  EXPECT_EQ(128, key.a);
  ASSERT_EQ(2u, wave.events.size());
  EXPECT_EQ("early", wave.events[0].name);  // sorted by frame
  // An event may sit on the frame equal to the duration, here 4 of 4.
  EXPECT_EQ(4, wave.events[1].frame);
  EXPECT_FALSE(a.movements[1].loop);
  // This movement gives no fps, so the default of 24 applies.
  EXPECT_FLOAT_EQ(24.0f, a.movements[1].fps);
  EXPECT_EQ(1, a.movementIndex("once"));
  // Movement names are matched with case, and -1 means not found.
  EXPECT_EQ(-1, a.movementIndex("Once"));
}

TEST(ArmatureReaderTest, NamesKeepTheirSpaces) {
  std::string error;
  const auto file = ArmatureReader::parse(replaced(kGood, "\"stick\"", "\"EFX/stick \""), knownFrame, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ("EFX/stick ", file->armatures[0].name);
}

TEST(ArmatureReaderTest, RefusesBadFilesWithOneReason) {
  struct Case {
    const char* from;
    const char* to;
    const char* reason;
  };
  // The reason is a part of the expected message. Some edits need the rest of the document: giving
  // the body the parent "tip" closes the ring body, tip, arm, body; key frame 5 lies past the
  // duration of 4; display 2 is refused because the arm's two displays are 0 and 1.
  const Case cases[] = {
      {"version=\"1\"", "version=\"2\"", "unsupported version"},
      {"parent=\"body\"", "parent=\"torso\"", "missing parent \"torso\""},
      {"<bone name=\"body\"", "<bone name=\"body\" parent=\"tip\"", "own ancestor"},
      {"arm2.png", "leg.png", "unknown frame \"leg.png\""},
      {"x=\"10\"", "x=\"nan\"", "bad number x"},
      {"x=\"10\"", "x=\"1e999\"", "bad number x"},
      {"x=\"10\"", "x=\"10px\"", "bad number x"},
      {"scaleX=\"2\"", "scaleX=\"5000\"", "bad number scaleX"},
      {"duration=\"4\"", "duration=\"100001\"", "bad integer duration"},
      {"duration=\"4\"", "", "missing duration"},
      {"fps=\"8\"", "fps=\"0\"", "bad number fps"},
      {"frame=\"2\" skewX", "frame=\"0\" skewX", "increasing"},
      {"frame=\"2\" skewX", "frame=\"5\" skewX", "bad integer frame"},
      {"display=\"1\"", "display=\"2\"", "display 2"},
      {"a=\"128\"", "a=\"256\"", "bad integer a"},
      {"skewX=\"10\"", "rotation=\"3\" skewX=\"10\"", "both rotation and skew"},
      {"ease=\"sineIn\"", "ease=\"bounce\"", "unknown ease"},
      {"z=\"0\"", "z=\"0\" colour=\"red\"", "unknown attribute \"colour\""},
      {"<bone name=\"tip\"", "<bone name=\"arm\"", "two bones named \"arm\""},
      {"name=\"once\"", "name=\"wave\"", "two movements"},
      {"<track bone=\"arm\">", "<track bone=\"leg\">", "unknown bone \"leg\""},
      {"<event frame=\"1\"", "<track bone=\"arm\"><key frame=\"0\"/></track><event frame=\"1\"", "two tracks"},
      {"<movement name=\"once\"", "<pose/><movement name=\"once\"", "unexpected <pose>"},
      {"</armatures>", "", "not XML"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ArmatureReader::parse(replaced(kGood, c.from, c.to), knownFrame, error)) << c.reason;
    EXPECT_NE(std::string::npos, error.find(c.reason)) << c.reason << " / got: " << error;
  }
}

TEST(ArmatureReaderTest, RefusesOtherRootsAndHugeFiles) {
  std::string error;
  EXPECT_FALSE(ArmatureReader::parse("<skeletons version=\"1\"/>", knownFrame, error));
  EXPECT_EQ("the root is not <armatures>", error);
  std::string huge = kGood;
  // Trailing spaces leave the XML valid, so size is the only ground for refusal. Adding the full
  // limit to a non-empty text is sure to exceed it.
  huge.append(ArmatureReader::kMaxFileBytes, ' ');
  EXPECT_FALSE(ArmatureReader::parse(huge, knownFrame, error));
  EXPECT_NE(std::string::npos, error.find("larger than"));
}

}  // namespace
