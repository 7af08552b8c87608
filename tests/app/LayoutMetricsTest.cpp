#include <gtest/gtest.h>

#include "engine/runtime/Stage.h"
#include "base/LayoutMetrics.h"
#include "engine/core/Display.h"

namespace {

// One frame size with its expected results. The scale is the larger of 640 / width and 960 /
// height; dividing 640, 960 and 100 by it gives the design width, design height and banner height.
struct SMetricsCase {
    float fWidth, fHeight;
    float fScale, fDesignWidth, fDesignHeight;
    float fLeft, fRight, fBottom, fTop, fBanner;
};

class LayoutMetricsTest : public ::testing::TestWithParam<SMetricsCase> {
protected:
    void SetUp() override { APPLY_CONTENT_SCALE_FACTOR = false; }
    void TearDown() override
    {
        APPLY_CONTENT_SCALE_FACTOR = false;
        ApplyLayoutMetrics(640, 960);
    }
};

TEST_P(LayoutMetricsTest, DerivesScaleDesignSizeAndPivots)
{
    const SMetricsCase& c = GetParam();
    EXPECT_TRUE(ApplyLayoutMetrics(c.fWidth, c.fHeight));
    EXPECT_FLOAT_EQ(SCREEN_SIZE_WIDTH, c.fWidth);
    EXPECT_FLOAT_EQ(SCREEN_SIZE_HEIGHT, c.fHeight);
    EXPECT_NEAR(GLOBAL_CONTENT_SCALE_FACTOR, c.fScale, 1e-4);
    // The engine's display must carry the same scale as the global.
    EXPECT_FLOAT_EQ(eng::context().display().contentScaleFactor(), GLOBAL_CONTENT_SCALE_FACTOR);
    EXPECT_NEAR(DESIGN_WIDTH, c.fDesignWidth, 1e-2);
    EXPECT_NEAR(DESIGN_HEIGHT, c.fDesignHeight, 1e-2);
    EXPECT_NEAR(DESIGN_PIVOT_LEFT, c.fLeft, 1e-2);
    EXPECT_NEAR(DESIGN_PIVOT_RIGHT, c.fRight, 1e-2);
    EXPECT_NEAR(DESIGN_PIVOT_BOTTOM, c.fBottom, 1e-2);
    EXPECT_NEAR(DESIGN_PIVOT_TOP, c.fTop, 1e-2);
    EXPECT_NEAR(ADMOB_BANNER_HEIGHT, c.fBanner, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Frames, LayoutMetricsTest,
                         ::testing::Values(
                             // The design size itself.
                             SMetricsCase{640, 960, 1.0f, 640, 960, 0, 640, 0, 960, 100},
                             // Taller than the design: the width decides, bands above and below.
                             SMetricsCase{720, 1280, 640.0f / 720.0f, 720, 1080, 0, 720, 100, 1180, 112.5f},
                             SMetricsCase{1080, 1920, 640.0f / 1080.0f, 1080, 1620, 0, 1080, 150, 1770, 168.75f},
                             // Wider than the design: the height decides, bands left and right.
                             SMetricsCase{768, 1024, 0.9375f, 682.6667f, 1024, 42.6667f, 725.3333f, 0, 1024,
                                          106.6667f}));

// Runs without the fixture, so it clears the flag and restores the metrics itself.
TEST(LayoutMetricsOnce, SecondLaunchKeepsTheFirstMetrics)
{
    APPLY_CONTENT_SCALE_FACTOR = false;
    ASSERT_TRUE(ApplyLayoutMetrics(720, 1280));
    EXPECT_FALSE(ApplyLayoutMetrics(640, 960));
    EXPECT_TRUE(APPLY_CONTENT_SCALE_FACTOR);
    // Had the second call counted, the scale would be 1.0 and the bottom pivot 0.
    EXPECT_NEAR(GLOBAL_CONTENT_SCALE_FACTOR, 640.0f / 720.0f, 1e-5);
    EXPECT_FLOAT_EQ(DESIGN_PIVOT_BOTTOM, 100.0f);
    APPLY_CONTENT_SCALE_FACTOR = false;
    ApplyLayoutMetrics(640, 960);
}

}  // namespace
