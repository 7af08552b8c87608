/*
 * Checks the archive codec from the bottom up: first the raw keystream, then whole archives
 * written and read back, then damaged copies, then the text form of the key. The later tests build
 * on the earlier ones, because damage is made by editing bytes of an archive that encode has just
 * produced. A shared key and a tiny fixed picture keep every run identical.
 */
#include "engine/render/TextureArchive.h"

#include <gtest/gtest.h>

#include <cstring>

using eng::TextureArchive;
using eng::TextureKey;

namespace {

const TextureKey kKey{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};

TextureArchive::Pixels sample() {
  TextureArchive::Pixels p{3, 2, true, {}};
  // 3 x 2 pixels of 4 bytes make 24 values, 0 to 230, so none wraps in a byte.
  for (int i = 0; i < 24; ++i) p.rgba.push_back(uint8_t(i * 10));
  return p;
}

}  // namespace

TEST(TextureArchive, KeystreamMatchesReferenceXtea) {
  // Keystream of blocks 0 and 1, computed with an independent XTEA implementation.
  const uint8_t expected[16] = {0x93, 0xb2, 0xef, 0xdd, 0x21, 0x1e, 0x86, 0x0d,
                                0xef, 0x3a, 0x6e, 0xda, 0xef, 0x3b, 0xe7, 0x3d};
  uint8_t data[16] = {};
  // The keystream is combined with zero bytes, so the buffer afterwards holds the keystream
  // itself.
  TextureArchive::applyKeystream(data, 16, kKey);
  EXPECT_EQ(0, std::memcmp(data, expected, 16));
  // A partial last block uses the leading keystream bytes.
  uint8_t partial[11] = {};
  TextureArchive::applyKeystream(partial, 11, kKey);
  EXPECT_EQ(0, std::memcmp(partial, expected, 11));
}

TEST(TextureArchive, RoundTripsEncryptedAndPlain) {
  for (bool encrypt : {true, false}) {
    const std::vector<uint8_t> bytes = TextureArchive::encode(sample(), kKey, encrypt);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "WPTA", 4));
    EXPECT_EQ(encrypt ? 1 : 0, bytes[8]);
    // The size is read low byte first and is the same with and without encryption: 76 here.
    EXPECT_EQ(52u + 24u, uint32_t(bytes[12]) | uint32_t(bytes[13]) << 8);
    TextureArchive::Pixels out;
    std::string error;
    ASSERT_TRUE(TextureArchive::decode(bytes.data(), bytes.size(), kKey, out, error)) << error;
    EXPECT_EQ(3, out.width);
    EXPECT_EQ(2, out.height);
    EXPECT_TRUE(out.premultiplied);
    EXPECT_EQ(sample().rgba, out.rgba);
  }
}

TEST(TextureArchive, RejectsWrongKeyAndDamage) {
  const std::vector<uint8_t> good = TextureArchive::encode(sample(), kKey);
  TextureKey wrong = kKey;
  // A single changed bit in one key part must be enough for decode to refuse.
  wrong[3] ^= 1;
  TextureArchive::Pixels out;
  std::string error;
  EXPECT_FALSE(TextureArchive::decode(good.data(), good.size(), wrong, out, error));
  EXPECT_FALSE(error.empty());

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.end() - 5)});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 16)});
  auto magic = good;
  magic[0] = 'X';
  cases.push_back({"bad magic", magic});
  auto version = good;
  version[4] = 2;
  cases.push_back({"bad version", version});
  auto size = good;
  size[12] ^= 0x40;
  // Turns the declared 76 into 12, while the payload stays whole.
  cases.push_back({"wrong declared size", size});
  auto flipped = good;
  flipped[good.size() / 2] ^= 0x55;
  cases.push_back({"flipped payload byte", flipped});
  for (const Case& c : cases) {
    // Cleared so that each case has to supply its own message.
    error.clear();
    EXPECT_FALSE(TextureArchive::decode(c.bytes.data(), c.bytes.size(), kKey, out, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(TextureArchive, ParsesKeyHexBigEndianParts) {
  TextureKey key{};
  ASSERT_TRUE(TextureArchive::parseKey("0123456789abcdefFEDCBA9876543210", key));
  EXPECT_EQ(kKey, key);
  // Empty, too short, a non-hex last digit at the right length of 32, and one digit too many.
  for (const char* bad : {"", "0123", "0123456789abcdefFEDCBA987654321g", "0123456789abcdefFEDCBA98765432100"})
    EXPECT_FALSE(TextureArchive::parseKey(bad, key)) << bad;
}
