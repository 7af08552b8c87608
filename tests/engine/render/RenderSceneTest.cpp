// The render test scene drawn headless through the real platform and GL, checked by exact pixels.
#include "RenderDemoScene.h"

#include "engine/platform/ContextSetup.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the demo scene once through the headless application, has it save a screenshot, and
// compares pixels of the decoded picture with expected colours. SetUpTestSuite() does the whole
// run and leaves the exit code and the image in static members, which the tests then just read.
// Tests that look at pixels first assert the width, because at() indexes the buffer without a
// check and needs a full 640 x 960 frame.
struct Rgb {
  int r, g, b;
};

class SceneDelegate : public eng::ApplicationDelegate {
public:
  explicit SceneDelegate(std::string dir) : m_dir(std::move(dir)) {}
  // The fixtures must be on disk before the scene is created from the same folder; if they cannot
  // be written, the launch reports failure.
  bool applicationDidFinishLaunching() override {
    eng::context().files().setResourceRoot(WP_ASSET_DIR);
    if (!demo::writeFixtures(m_dir)) return false;
    eng::context().stage().runWithScene(demo::createScene(m_dir));
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

private:
  std::string m_dir;
};

class RenderSceneTest : public ::testing::Test {
protected:
  // One run of the demo, in a context of its own, for every test of the suite.
  static void SetUpTestSuite() {
    // The context has to exist before the delegate, the run and files() use it. It ends with this
    // function, while the decoded image is plain data and stays for the tests.
    const eng::ScopedContext engine;
    const auto dir = std::filesystem::temp_directory_path() / "wp_render_scene";
    // Clears an earlier run's folder, so that an old screenshot cannot pass for the new one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();
    SceneDelegate delegate((dir / "fixtures").string());
    const char* argv[] = {"test", "--headless", "--frames", "3", "--screenshot", shot.c_str(),
                          "--writable-dir", dir.c_str()};
    // The 8 is the number of entries in argv and has to change with them.
    s_exitCode = eng::runApplication(delegate, eng::RunOptions::parse(8, argv));
    std::vector<uint8_t> bytes;
    std::string error;
    if (eng::context().files().readBytes(shot, bytes)) s_image.decodePng(bytes.data(), bytes.size(), error);
  }

  // Pixel at frame coordinates (y up).
  static Rgb at(int x, int y) {
    // The image stores its top row first, so y is flipped: 10, 10 is read from row 949, at byte
    // (949 * 640 + 10) * 4.
    const uint8_t* p = &s_image.rgba[(size_t(959 - y) * 640 + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // The default tolerance of 1 allows for rounding in blends; unblended colours are checked with
  // 0.
  static void expectNear(int x, int y, Rgb want, int tolerance = 1) {
    const Rgb got = at(x, y);
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << x << "," << y << " r " << got.r;
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << x << "," << y << " g " << got.g;
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << x << "," << y << " b " << got.b;
  }
  // The upper bounds are excluded. Just exact matches count, so the smoothed edge pixels of glyphs
  // are left out.
  static int countExact(int x0, int y0, int x1, int y1, Rgb colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = at(x, y);
        n += c.r == colour.r && c.g == colour.g && c.b == colour.b;
      }
    return n;
  }

  // Starts at -1, so a run that never finished does not look like a success.
  static inline int s_exitCode = -1;
  static inline eng::Image s_image;
};

TEST_F(RenderSceneTest, RunsHeadlessAndSavesTheFrame) {
  EXPECT_EQ(0, s_exitCode);
  ASSERT_EQ(640, s_image.width);
  ASSERT_EQ(960, s_image.height);
}

TEST_F(RenderSceneTest, ColourLayersWithCascadingOpacity) {
  ASSERT_EQ(640, s_image.width) << "no frame";
  expectNear(10, 10, {30, 30, 46}, 0);
  // Red gives 255 * 128 / 255 = 128 plus 30 * 127 / 255 = 15 from the background, so 143.
  expectNear(60, 800, {143, 15, 23});   // red at 128 over the background
  expectNear(150, 900, {71, 135, 11});  // green at 128 over that
}

// Both sprites, 120 apart, must show the same four colours in the same quadrants, so a frame
// stored rotated in the sheet has to be turned back when drawn.
TEST_F(RenderSceneTest, SpritesFromTheEncryptedSheetPlainAndRotated) {
  ASSERT_EQ(640, s_image.width) << "no frame";
  for (int dx : {0, 120}) {
    expectNear(400 + dx, 870, {255, 0, 0}, 0);
    expectNear(440 + dx, 870, {0, 255, 0}, 0);
    expectNear(400 + dx, 830, {0, 0, 255}, 0);
    expectNear(440 + dx, 830, {255, 255, 255}, 0);
  }
}

TEST_F(RenderSceneTest, StretchedNineSliceAndHalfFilledBar) {
  ASSERT_EQ(640, s_image.width) << "no frame";
  expectNear(35, 605, {120, 60, 20}, 0);    // corner
  expectNear(305, 715, {120, 60, 20}, 0);
  expectNear(170, 605, {255, 140, 0}, 0);   // stretched edge
  expectNear(35, 660, {255, 140, 0}, 0);
  expectNear(170, 660, {250, 240, 200}, 0); // centre
  expectNear(45, 660, {250, 240, 200}, 0);  // centre right next to the edge
  expectNear(372, 660, {60, 160, 255}, 0);
  // The fill ends between 468 and 472; past it the plain background shows.
  expectNear(468, 660, {60, 160, 255}, 0);
  expectNear(472, 660, {30, 30, 46}, 0);
}

TEST_F(RenderSceneTest, OutlinedLabelAndBitmapFontLabel) {
  ASSERT_EQ(640, s_image.width) << "no frame";
  EXPECT_GT(countExact(200, 460, 440, 540, {255, 255, 255}), 300);
  EXPECT_GT(countExact(200, 460, 440, 540, {195, 110, 0}), 300);
  EXPECT_EQ(0, countExact(0, 460, 190, 540, {195, 110, 0}));
  EXPECT_GT(countExact(270, 380, 370, 420, {255, 255, 255}), 100);
  EXPECT_EQ(0, countExact(0, 380, 260, 420, {255, 255, 255}));
}

TEST_F(RenderSceneTest, TexturedStripRepeatsWithVertexColours) {
  ASSERT_EQ(640, s_image.width) << "no frame";
  // Checker cells of 16 px from (20, 200): white cells tinted red, grey cells dark red.
  expectNear(28, 208, {255, 0, 0}, 0);
  expectNear(44, 208, {100, 0, 0}, 0);
  expectNear(28, 224, {100, 0, 0}, 0);
  // Eight cells to the right and two up is an even number of cells, so the pattern is at a white
  // cell again.
  expectNear(28 + 32 * 4, 208 + 32, {255, 0, 0}, 0);
  // This is a white cell too, column 37 and row 1 from the corner, so its colour comes from the
  // vertices, which have turned from red to blue here.
  const Rgb right = at(612, 230);
  EXPECT_GT(right.b, 80);
  EXPECT_LT(right.r, 20);
}

}  // namespace
