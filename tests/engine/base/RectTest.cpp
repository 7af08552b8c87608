// The letterbox of the window's picture: whole pixels, centred, the frame's proportions kept.
#include "engine/base/Rect.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(LetterboxRect, KeepsTheProportionsCentredInWholeUnits) {
  struct Case {
    Size content, box;
    Rect expected;
  };
  const Case cases[] = {
      {{640, 960}, {640, 960}, {0, 0, 640, 960}},     // same size: no bars
      {{640, 960}, {1280, 1920}, {0, 0, 1280, 1920}},  // same shape, larger
      {{640, 960}, {900, 600}, {250, 0, 400, 600}},    // wide window: bars left and right
      {{640, 960}, {640, 1200}, {0, 120, 640, 960}},   // tall window: bars above and below
      {{640, 960}, {901, 600}, {250, 0, 400, 600}},    // an odd pixel goes to the far side
      {{640, 960}, {100, 1}, {49, 0, 1, 1}},           // tiny: still whole pixels
      {{640, 960}, {0, 600}, {}},                      // nothing to draw into
      {{0, 0}, {900, 600}, {}},
  };
  for (const Case& c : cases) {
    const Rect r = letterboxRect(c.content, c.box);
    EXPECT_EQ(c.expected, r) << c.box.width << "x" << c.box.height << " gave " << r.origin.x << "," << r.origin.y
                             << " " << r.size.width << "x" << r.size.height;
  }
}
