// Pictures from outside: decoded only within a budget of pixels, decoded bytes and time, whatever
// their header declares or their compressed data holds.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "support/PngBombs.h"

namespace {

constexpr eng::ImageBudget kIcon{256, 256, 256 * 256, 256 * 256 * 4, 0.25};

std::vector<uint8_t> Bytes(const std::string& str) { return std::vector<uint8_t>(str.begin(), str.end()); }

TEST(ImageBudget, AGoodPictureDecodesAsTheUnboundedReaderReadsIt) {
  eng::Image source;
  source.width = 40;
  source.height = 30;
  for (int i = 0; i < 40 * 30; ++i)
    for (uint8_t c : {uint8_t(i), uint8_t(i * 7), uint8_t(255 - i), uint8_t(i % 2 ? 255 : 128)})
      source.rgba.push_back(c);
  std::string strError;
  for (bool bAlpha : {true, false}) {
    std::vector<uint8_t> vecPng;
    ASSERT_TRUE(source.encodePng(bAlpha, vecPng, strError));
    eng::Image plain, budgeted;
    ASSERT_TRUE(plain.decodePng(vecPng.data(), vecPng.size(), strError));
    ASSERT_TRUE(budgeted.decodePng(vecPng.data(), vecPng.size(), kIcon, strError)) << strError;
    EXPECT_EQ(budgeted.width, 40);
    EXPECT_EQ(budgeted.height, 30);
    EXPECT_EQ(budgeted.rgba, plain.rgba) << "alpha " << bAlpha;
  }
}

TEST(ImageBudget, BombsAreRefusedWithAReason) {
  struct SCase {
    const char* pszWhat;
    std::string strPng;
    const char* pszError;
  };
  const SCase cases[] = {
      {"wider than the budget", wp_test::PngOfZeros(4096, 4), "width"},
      {"taller than the budget", wp_test::PngOfZeros(4, 4096), "height"},
      {"more pixels than the budget", wp_test::PngOfZeros(256, 256), "larger than its budget"},  // 200 x 200 below
      {"the largest picture the old limit let in", wp_test::PngOfZeros(4096, 4096), "exceeds user limit"},
      {"a run of 128 MiB after its rows", wp_test::PngOfZeros(16, 16, uint64_t(128) << 20), "budget"},
      {"cut short", wp_test::PngOfZeros(64, 64).substr(0, 60), ""},
      {"not a PNG at all", "<html>portal</html>", "not a PNG"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    eng::ImageBudget budget = kIcon;
    budget.maxSeconds = 0.005;  // far less than inflating the long run takes
    if (std::string(c.pszWhat).find("more pixels") == 0) budget.maxPixels = 200 * 200;
    const std::vector<uint8_t> vecPng = Bytes(c.strPng);
    eng::Image image;
    std::string strError;
    EXPECT_FALSE(image.decodePng(vecPng.data(), vecPng.size(), budget, strError));
    EXPECT_NE(strError.find(c.pszError), std::string::npos) << strError;
    EXPECT_TRUE(image.rgba.empty());
  }
}

// A chunk that claims more bytes than the file holds is refused before libpng sets memory aside
// for it, on the reader of shipped files too.
TEST(ImageBudget, AChunkLongerThanItsFileIsRefusedByBothReaders) {
  std::string strPng = wp_test::PngOfZeros(1, 1).substr(0, 33);  // the signature and IHDR
  strPng += std::string("\x73\x89\x00\x00sPLT", 8) + std::string(36, 'x');
  const std::vector<uint8_t> vecPng = Bytes(strPng);
  eng::Image image;
  std::string strError;
  EXPECT_FALSE(image.decodePng(vecPng.data(), vecPng.size(), strError));
  EXPECT_EQ(strError, "truncated PNG");
  EXPECT_FALSE(image.decodePng(vecPng.data(), vecPng.size(), kIcon, strError));
  EXPECT_TRUE(image.rgba.empty());
}

}  // namespace
