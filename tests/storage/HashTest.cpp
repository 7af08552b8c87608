// SHA-256 and HMAC-SHA-256 against the published vectors, and the hash-checked streams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "storage/BinaryStream.h"
#include "storage/HmacSha256.h"
#include "storage/InputHashCheckFileStream.h"
#include "storage/InputHashCheckMemorytream.h"
#include "storage/InputHashCheckZipFileStream.h"
#include "storage/InputHashCheckZipMemoryStream.h"
#include "storage/OutputHashCheckZipFileStreamT.h"
#include "storage/Sha256.h"
#include "storage/Sha256Compress.h"

using testing::ElementsAre;

namespace {

// Takes the characters without a closing zero, which would change the digest.
std::vector<unsigned char> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Two digits make a byte, so "0b1f" gives 0x0b and 0x1f. A single digit left at the end is
// dropped, and a pair such as "zz" makes std::stoi throw.
std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Hashes the data in a single Update, which makes it the reference for the tests that feed a
// message in pieces.
std::string Sha256Hex(const std::vector<unsigned char>& data)
{
    CSha256 sha;
    sha.Begin();
    sha.Update(data.data(), static_cast<unsigned int>(data.size()));
    unsigned char digest[32];
    sha.End(digest);
    return ToHex(digest, 32);
}

// Computes the MAC in one go with the class itself. The tests of signed files rest on it, and the
// published vectors below check it.
std::vector<unsigned char> Mac(const std::vector<unsigned char>& key, const std::vector<unsigned char>& data)
{
    CHmacSha256 hmac;
    hmac.Begin(key.data(), static_cast<unsigned int>(key.size()));
    hmac.Update(data.data(), static_cast<unsigned int>(data.size()));
    // Sized beforehand, because End writes its 32 bytes through a bare pointer.
    std::vector<unsigned char> mac(32);
    hmac.End(mac.data());
    return mac;
}

// The 32 bytes 00 to 1f. Info hands out a pointer into this vector, so it must stay alive and
// unchanged while streams use it.
const std::vector<unsigned char> kKey =
    FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

// A payload followed by its MAC under kKey.
std::vector<unsigned char> Signed(size_t payloadSize)
{
    std::vector<unsigned char> file = PatternBytes(payloadSize);
    // The MAC covers the payload alone and takes up the last 32 bytes, so the file is payloadSize
    // + 32 bytes long.
    const std::vector<unsigned char> mac = Mac(kKey, file);
    file.insert(file.end(), mac.begin(), mac.end());
    return file;
}

// Passes on pointers, not copies. A storedMac buffer needs room for 32 bytes and must live as long
// as a stream may write to it; null means that the caller does not want the stored MAC.
SHashCheckInfo Info(unsigned int chunkSize, unsigned char* storedMac = nullptr)
{
    return {chunkSize, kKey.data(), static_cast<unsigned int>(kKey.size()), storedMac};
}

}  // namespace

TEST(Sha256Test, MatchesFips180Vectors)
{
    EXPECT_EQ(Sha256Hex(Bytes("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex(Bytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes need a marker byte and 8 length bytes after them, 65 in all, which is one
    // more than a 64-byte block. The padding therefore spills into a second block.
    EXPECT_EQ(Sha256Hex(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 112 bytes fill one block and 48 bytes of the next, where 48 + 9 = 57 still leaves room for
    // the padding.
    EXPECT_EQ(Sha256Hex(Bytes("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmno"
                              "pqklmnopqrlmnopqrsmnopqrstnopqrstu")),
        "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
}

TEST(Sha256Test, OneMillionAsInUnevenPieces)
{
    const std::vector<unsigned char> a(1000000, 'a');
    CSha256 sha;
    sha.Begin();
    unsigned int done = 0;
    // The piece lengths run 1, 4, 13, 40, 121, 364, 93 and so on. The remainder plus 1 stays
    // between 1 and 1000, so no piece is empty and the loop always moves on.
    for (unsigned int piece = 1; done < a.size(); piece = piece * 3 % 1000 + 1) {
        // Cuts the last piece to what is left, or Update would read past the end of the vector.
        const unsigned int length = std::min<unsigned int>(piece, static_cast<unsigned int>(a.size()) - done);
        sha.Update(a.data() + done, length);
        done += length;
    }
    unsigned char digest[32];
    sha.End(digest);
    EXPECT_EQ(ToHex(digest, 32), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256Test, EverySplitOfAMessageGivesTheSameDigest)
{
    const std::vector<unsigned char> data = PatternBytes(200);
    const std::string whole = Sha256Hex(data);
    // Goes from 0 to 200 inclusive, so the first or the second part may be empty, and the cut also
    // falls on and next to the block borders at 64, 128 and 192.
    for (unsigned int split = 0; split <= data.size(); ++split) {
        CSha256 sha;
        sha.Begin();
        sha.Update(data.data(), split);
        sha.Update(data.data() + split, static_cast<unsigned int>(data.size()) - split);
        unsigned char digest[32];
        sha.End(digest);
        EXPECT_EQ(ToHex(digest, 32), whole) << split;
    }
}

TEST(Sha256Test, HardwareAndPortableBlockFunctionsAgree)
{
    const Sha256CompressFunction hardware = Sha256CompressAccelerated();
    if (!hardware) GTEST_SKIP() << "no SHA instructions on this CPU";
    // 37 blocks of 64 bytes, the largest count that the loop asks for.
    const std::vector<unsigned char> data = PatternBytes(64 * 37, 5);
    // Takes 1, 7, 13 and so on up to 37 blocks in one call, so both the single block and longer
    // runs are compared.
    for (unsigned int blocks = 1; blocks <= 37; blocks += 6) {
        // Any starting state will do, as the two functions are compared with each other and not
        // with a known digest. Both must start from the same one, since each changes its state in
        // place.
        uint32_t portable[8] = {1, 2, 3, 4, 5, 6, 7, 8}, accelerated[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        Sha256CompressPortable(portable, data.data(), blocks);
        hardware(accelerated, data.data(), blocks);
        EXPECT_TRUE(std::equal(portable, portable + 8, accelerated)) << blocks;
    }
}

TEST(HmacSha256Test, MatchesRfc4231Vectors)
{
    struct Case {
        std::vector<unsigned char> key, data;
        const char* mac;
    };
    // The keys of 4, 20 and 25 bytes are shorter than the 64-byte block and get filled up with
    // zeros. Those of 131 bytes are longer and must first be hashed down to 32.
    const Case cases[] = {
        {std::vector<unsigned char>(20, 0x0b), Bytes("Hi There"),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Bytes("Jefe"), Bytes("what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::vector<unsigned char>(20, 0xaa), std::vector<unsigned char>(50, 0xdd),
            "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::vector<unsigned char>(50, 0xcd),
            "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::vector<unsigned char>(131, 0xaa),
            Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::vector<unsigned char>(131, 0xaa),
            Bytes("This is a test using a larger than block-size key and a larger than block-size data. "
                  "The key needs to be hashed before being used by the HMAC algorithm."),
            "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> mac = Mac(c.key, c.data);
        EXPECT_EQ(ToHex(mac.data(), 32), c.mac);
    }
}

TEST(HashCheckStreamTest, VerifiesAndLimitsReadsToThePayload)
{
    // 33 leaves a payload of one byte. 255 to 257 lie around the chunk size of 256, and 288 and
    // 289 do the same for the payload, which is then 256 and 257 bytes long.
    for (const size_t fileSize : {33u, 255u, 256u, 257u, 288u, 289u, 600u}) {
        const std::vector<unsigned char> file = Signed(fileSize - 32);
        SHashCheckInfo info = Info(256);
        CInputHashCheckMemorytream in(file.data(), static_cast<unsigned int>(file.size()), info);
        ASSERT_TRUE(in.IsHashOk()) << fileSize;
        // The spare 100 bytes leave room for a full read at any position, including the last one,
        // which returns nothing.
        std::vector<unsigned char> payload(fileSize + 100);
        unsigned int total = 0, got;
        while ((got = in.Read(payload.data() + total, 100)) > 0) total += got;
        EXPECT_EQ(total, fileSize - 32);
        EXPECT_TRUE(in.IsEndOfStream());
        // Reading on after the end must keep giving nothing, and above all not the MAC that
        // follows the payload.
        EXPECT_EQ(in.Read(payload.data(), 1), 0u);
        payload.resize(total);
        EXPECT_EQ(payload, PatternBytes(fileSize - 32));
    }
}

TEST(HashCheckStreamTest, ShortFilesAreRefused)
{
    // Must exist before the stream, which checks the size and logs while it is being constructed.
    CLogCapture log;
    const std::vector<unsigned char> file = PatternBytes(20);
    SHashCheckInfo info = Info(256);
    CInputHashCheckMemorytream in(file.data(), 20, info);
    EXPECT_FALSE(in.IsHashOk());
    EXPECT_THAT(log.m_vecLines, ElementsAre("File size [20] is smaller than hash size 32"));
    unsigned char byte;
    EXPECT_EQ(in.Read(&byte, 1), 0u);
}

TEST(HashCheckStreamTest, StoredMacIsReportedEvenWhenItDoesNotMatch)
{
    // With the MAC the inputs are 42 and 332 bytes long, one within a single chunk of 256 and one
    // beyond it.
    for (const size_t payload : {10u, 300u}) {
        std::vector<unsigned char> file = Signed(payload);
        // Index payload is the first byte of the MAC, so the payload itself is intact and only the
        // stored value is wrong.
        file[payload] ^= 1;
        unsigned char stored[32];
        SHashCheckInfo info = Info(256, stored);
        CInputHashCheckMemorytream in(file.data(), static_cast<unsigned int>(file.size()), info);
        EXPECT_FALSE(in.IsHashOk());
        // What is reported is the altered MAC as it stands in the input, not the one computed from
        // the payload.
        EXPECT_TRUE(std::equal(stored, stored + 32, file.end() - 32));
        unsigned char byte;
        EXPECT_EQ(in.Read(&byte, 1), 0u) << "nothing of a rejected input is readable";
    }
}

TEST(HashCheckStreamTest, CompressedFileRoundTripsAndRejectsAnyChangedByte)
{
    CScratchDirectory dir;
    const std::string path = dir.Path("data.bin");
    std::string text;
    for (int i = 0; i < 60; ++i) text += "entry " + std::to_string(i * i) + ";";
    {
        // Nothing calls Close here, so the end of this block has to complete the file, MAC
        // included, before it is read back.
        COutputHashCheckZipFileStreamT<CHmacSha256> out;
        ASSERT_TRUE(out.Open(path.c_str(), 256, ZIP_COMPRESS_LEVEL_DEFAULT, kKey.data(), 32));
        ASSERT_TRUE(WriteStringToBinary(out, text));
    }
    const std::vector<unsigned char> file = ReadFileBytes(path);
    const std::vector<unsigned char> body(file.begin(), file.end() - 32);
    // The MAC is taken over the bytes as they lie in the file, after compression, so it can be
    // checked without unpacking anything.
    EXPECT_EQ(Mac(kKey, body), std::vector<unsigned char>(file.end() - 32, file.end()));

    SHashCheckInfo info = Info(256);
    {
        CInputHashCheckZipFileStream in;
        ASSERT_TRUE(in.Open(path.c_str(), info));
        std::string back;
        ASSERT_TRUE(ReadStringFromBinary(in, back));
        EXPECT_EQ(back, text);
    }
    {
        // The same bytes must also be accepted from memory, with IsValid taking the place of the
        // result of Open.
        CInputHashCheckZipMemoryStream in(file.data(), static_cast<unsigned int>(file.size()), info);
        ASSERT_TRUE(in.IsValid());
        std::string back;
        ASSERT_TRUE(ReadStringFromBinary(in, back));
        EXPECT_EQ(back, text);
    }
    // Hits the first byte of the body, one in its middle and the last byte of the MAC.
    for (const size_t changed : {size_t {0}, body.size() / 2, file.size() - 1}) {
        std::vector<unsigned char> damaged = file;
        damaged[changed] ^= 0x80;
        WriteFileBytes(path, damaged);
        // Made anew for each damaged copy, so the exact comparison sees only the lines of this one
        // Open.
        CLogCapture log;
        CInputHashCheckZipFileStream in;
        EXPECT_FALSE(in.Open(path.c_str(), info));
        EXPECT_THAT(log.m_vecLines,
            ElementsAre("Failed to check hash value for " + path,
                "[CInputHashCheckZipFileStream] Failed to open: " + path));
        // Built after the log has been compared, so whatever it logs does not disturb that check.
        CInputHashCheckZipMemoryStream memory(
            damaged.data(), static_cast<unsigned int>(damaged.size()), info);
        EXPECT_FALSE(memory.IsValid());
    }
}

TEST(HashCheckStreamTest, AnotherKeyFailsTheCheck)
{
    const std::vector<unsigned char> file = Signed(100);
    std::vector<unsigned char> otherKey = kKey;
    // Turns the last key byte from 0x1f into 0x1e; a single different bit must be enough to reject
    // the data.
    otherKey[31] ^= 1;
    SHashCheckInfo info {256, otherKey.data(), 32, nullptr};
    CInputHashCheckMemorytream in(file.data(), static_cast<unsigned int>(file.size()), info);
    EXPECT_FALSE(in.IsHashOk());
}

TEST(HashCheckStreamTest, FileOpenFailuresLogEveryLayer)
{
    CScratchDirectory dir;
    // The folders do not exist, so neither creating the file nor opening it for reading can work.
    const std::string path = dir.Path("no/such/data.bin");
    CLogCapture log;
    COutputHashCheckZipFileStreamT<CHmacSha256> out;
    EXPECT_FALSE(out.Open(path.c_str(), 256, ZIP_COMPRESS_LEVEL_DEFAULT, kKey.data(), 32));
    // Closing after a failed Open must be harmless and silent: the expected lines have nothing
    // between those of the writer and those of the reader.
    out.Close();
    SHashCheckInfo info = Info(256);
    CInputHashCheckFileStream in;
    EXPECT_FALSE(in.Open(path.c_str(), info));
    // Every layer adds its own line, the innermost first: three for the writer, then two for the
    // reader.
    EXPECT_THAT(log.m_vecLines,
        ElementsAre("[COutputFileStream] Failed to open: " + path,
            "[COutputHashCheckFileStreamT] Failed to open: " + path,
            "[COutputHashCheckZipFileStreamT] Failed to open: " + path,
            "[CInputFileStream] Failed to open: " + path,
            "[CInputHashCheckFileStream] Failed to open: " + path));
}
