// Memory, file and zlib streams, and the binary layouts of integers and strings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "storage/BinaryStream.h"
#include "storage/InputFileStream.h"
#include "storage/InputMemoryStream.h"
#include "storage/InputZipFileStream.h"
#include "storage/OutputFileStream.h"
#include "storage/OutputMemoryStream.h"
#include "storage/OutputSizeCheckStream.h"
#include "storage/OutputZipFileStream.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Serves texts of up to 60 bytes: the buffer holds 64 and the length takes 4. The result is cut to
// the bytes actually written, so tests can compare the exact layout.
std::vector<unsigned char> WrittenBytes(const std::string& text)
{
    std::vector<unsigned char> buffer(64);
    COutputMemoryStream out;
    out.Open(buffer.data(), buffer.size());
    EXPECT_TRUE(WriteStringToBinary(out, text));
    buffer.resize(out.GetCurrentPosition());
    return buffer;
}

// Gives over 15,000 bytes, many times the 256-byte buffers used below, so the zip streams have to
// refill and empty them repeatedly. The numbers repeat every 101 lines, which lets the text
// compress well.
std::string LongText()
{
    std::string text;
    for (int i = 0; i < 700; ++i) text += "<key>GameScore" + std::to_string(i * 37 % 101) + "</key>\n";
    return text;
}

}  // namespace

TEST(InputMemoryStreamTest, ClampsReadsAndSkipsAtTheEnd)
{
    const std::vector<unsigned char> data = PatternBytes(10);
    CInputMemoryStream in(data.data(), 10);
    unsigned char dst[16];
    // Of 10 bytes, 4 are taken here and the next request for 16 gets the remaining 6, starting at
    // byte 4. Short counts are the normal way to learn of the end, and a skip there returns 0
    // without moving.
    EXPECT_EQ(in.Read(dst, 4), 4u);
    EXPECT_FALSE(in.IsEndOfStream());
    EXPECT_EQ(in.Read(dst, 16), 6u);
    EXPECT_EQ(dst[0], data[4]);
    EXPECT_TRUE(in.IsEndOfStream());
    EXPECT_EQ(in.Skip(5), 0u);
    EXPECT_EQ(in.GetCurrentPosition(), 10);
    EXPECT_TRUE(in.Rewind());
    EXPECT_EQ(in.Skip(7), 7u);
    EXPECT_EQ(in.Read(dst, 16), 3u);
}

TEST(InputFileStreamTest, MissingFileLogsAndReadsNothing)
{
    CLogCapture log;
    CScratchDirectory dir;
    const std::string path = dir.Path("missing.bin");
    CInputFileStream in;
    EXPECT_FALSE(in.Open(path.c_str()));
    EXPECT_THAT(log.m_vecLines, ElementsAre("[CInputFileStream] Failed to open: " + path));
    unsigned char dst[4];
    // A stream that failed to open may still be called: it yields no bytes and reports its end, so
    // a loop that reads until then stops.
    EXPECT_EQ(in.Read(dst, 4), 0u);
    EXPECT_TRUE(in.IsEndOfStream());
}

TEST(InputFileStreamTest, ReadsSkipsAndRewindsAFile)
{
    CScratchDirectory dir;
    const std::vector<unsigned char> data = PatternBytes(300);
    WriteFileBytes(dir.Path("f.bin"), data);
    CInputFileStream in;
    ASSERT_TRUE(in.Open(dir.Path("f.bin").c_str()));
    EXPECT_EQ(in.GetFileSize(), 300);
    EXPECT_EQ(in.Skip(100), 100u);
    // Larger than the file on purpose. After skipping 100 of 300 bytes, a request for 400 must
    // return 200, and rewinding must also clear the end-of-stream state.
    unsigned char dst[400];
    EXPECT_EQ(in.Read(dst, 400), 200u);
    EXPECT_EQ(dst[0], data[100]);
    EXPECT_TRUE(in.IsEndOfStream());
    EXPECT_TRUE(in.Rewind());
    EXPECT_EQ(in.GetCurrentPosition(), 0);
    EXPECT_FALSE(in.IsEndOfStream());
}

TEST(OutputMemoryStreamTest, NeverWritesPastItsCapacity)
{
    CLogCapture log;
    // One byte longer than the capacity given to Open; the last byte stays 0 unless a write runs
    // over. The request for 12 is cut to 8 and the shortfall logged once.
    unsigned char buffer[9] = {};
    COutputMemoryStream out;
    EXPECT_FALSE(out.Open(nullptr, 8));
    EXPECT_FALSE(out.Open(buffer, 0));
    ASSERT_TRUE(out.Open(buffer, 8));
    const std::vector<unsigned char> data = PatternBytes(12);
    EXPECT_EQ(out.Write(data.data(), 12), 8u);
    EXPECT_EQ(out.GetCurrentPosition(), 8u);
    EXPECT_EQ(buffer[8], 0);
    EXPECT_THAT(log.m_vecLines, ElementsAre("Tried to write over buffer length. request:12 possible:8"));
}

TEST(OutputSizeCheckStreamTest, CountsOnlyWhileOpen)
{
    COutputSizeCheckStream out;
    const unsigned char byte = 1;
    EXPECT_EQ(out.Write(&byte, 1), 0u);
    out.Open();
    EXPECT_TRUE(WriteStringToBinary(out, "hello"));
    out.Close();
    EXPECT_EQ(out.Write(&byte, 1), 0u);
    // Four length bytes and five of text make 9. The count stays readable after closing, and the
    // writes before opening and after closing add nothing.
    EXPECT_EQ(out.GetCurrentPosition(), 9u);
}

TEST(BinaryStreamTest, WritesLittleEndianLayouts)
{
    EXPECT_THAT(WrittenBytes("abc"), ElementsAre(0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63));
    EXPECT_THAT(WrittenBytes(""), ElementsAre(0, 0, 0, 0));
    unsigned char buffer[8];
    COutputMemoryStream out;
    out.Open(buffer, sizeof buffer);
    EXPECT_TRUE(WriteIntToBinary(out, -2));
    EXPECT_TRUE(WriteIntToBinary(out, 0x01020304));
    // As a 32-bit value, -2 is 0xFFFFFFFE, stored lowest byte first. The two integers fill all 8
    // bytes, so the third read further down finds nothing and fails.
    EXPECT_THAT(buffer, ElementsAre(0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01));
    CInputMemoryStream in(buffer, sizeof buffer);
    int value = 0;
    EXPECT_TRUE(ReadIntFromBinary(in, value));
    EXPECT_EQ(value, -2);
    EXPECT_TRUE(ReadIntFromBinary(in, value));
    EXPECT_EQ(value, 0x01020304);
    EXPECT_FALSE(ReadIntFromBinary(in, value));
}

TEST(BinaryStreamTest, FailsWhenTheOutputRefusesAByte)
{
    unsigned char buffer[6];
    COutputMemoryStream out;
    out.Open(buffer, sizeof buffer);
    CLogCapture log;
    EXPECT_FALSE(WriteStringToBinary(out, "abc"));
    // The 4 length bytes and 2 of the 3 letters were already written, so a false result does not
    // mean the output is untouched.
    EXPECT_EQ(out.GetCurrentPosition(), 6u);
}

TEST(BinaryStreamTest, ReadsStringsAsStored)
{
    struct Case {
        std::vector<unsigned char> bytes;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {{3, 0, 0, 0, 'a', 'b', 'c', 'x'}, true, "abc"},
        {{3, 0, 0, 0, 'a', 0, 'c'}, true, "a"},  // cut at the first zero byte
        {{0, 0, 0, 0}, false, ""},               // end of stream right after the length
        {{0, 0, 0, 0, 9}, true, ""}, {{4, 0, 0, 0, 'a', 'b'}, false, ""},  // fewer bytes than the length
        {{2, 0, 0}, false, ""},                                            // no complete length
    };
    for (const Case& c : cases) {
        CInputMemoryStream in(c.bytes.data(), static_cast<unsigned int>(c.bytes.size()));
        // Starts with a text that no case expects, so a successful read that forgot to assign its
        // result would be noticed. After a failed read the content is not checked.
        std::string text = "unchanged";
        EXPECT_EQ(ReadStringFromBinary(in, text), c.ok) << c.bytes.size();
        if (c.ok) {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(BinaryStreamTest, RefusesImpossibleLengthsBeforeAllocating)
{
    // Read as little-endian signed integers, the lengths are 2147483647 and -2, each followed by a
    // single byte. They have to be turned down from the number alone, since reserving memory for
    // the first would ask for 2 GB.
    for (const std::vector<unsigned char>& bytes : {std::vector<unsigned char> {0xFF, 0xFF, 0xFF, 0x7F, 'a'},
             std::vector<unsigned char> {0xFE, 0xFF, 0xFF, 0xFF, 'a'}}) {
        CLogCapture log;
        CInputMemoryStream in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        std::string text;
        EXPECT_FALSE(ReadStringFromBinary(in, text));
        ASSERT_EQ(log.m_vecLines.size(), 1u);
        EXPECT_THAT(log.m_vecLines[0], HasSubstr("is out of range"));
    }
}

TEST(ZipStreamTest, StringsRoundTripAtEveryLevelWithZlibsOwnOutput)
{
    CScratchDirectory dir;
    const std::string text = LongText();
    // Indexed by ZIP_COMPRESS_LEVEL, so the order must follow that enumeration, with its values
    // running from 0 to 3. A new or moved level needs a matching change here.
    const int zlibLevels[] = {0, 1, 9, Z_DEFAULT_COMPRESSION};
    for (int level = ZIP_COMPRESS_LEVEL_NONE; level <= ZIP_COMPRESS_LEVEL_DEFAULT; ++level) {
        const std::string path = dir.Path("z" + std::to_string(level));
        {
            // The block ends the stream's life. Close is not called, so the destructor has to
            // finish the zlib data and the file before they are read below.
            COutputZipFileStream out;
            ASSERT_TRUE(out.Open(path.c_str(), 256, static_cast<ZIP_COMPRESS_LEVEL>(level)));
            ASSERT_TRUE(WriteStringToBinary(out, text));
        }
        // The same bytes compressed in one call at the mapped zlib level.
        std::vector<unsigned char> plain;
        const unsigned int length = static_cast<unsigned int>(text.size());
        for (int i = 0; i < 4; ++i) plain.push_back(static_cast<unsigned char>(length >> (8 * i)));
        plain.insert(plain.end(), text.begin(), text.end());
        std::vector<unsigned char> expected(compressBound(plain.size()));
        // Goes in as the room available and comes back as the bytes used, hence the resize after
        // the call.
        uLongf expectedSize = expected.size();
        ASSERT_EQ(
            compress2(expected.data(), &expectedSize, plain.data(), plain.size(), zlibLevels[level]), Z_OK);
        expected.resize(expectedSize);
        // Equal bytes, and not merely equal text, depend on zlib's default window, memory and
        // strategy settings and on no flush in mid-stream. Changing one of these can break this
        // check while files still load.
        EXPECT_EQ(ReadFileBytes(path), expected) << "level " << level;

        CInputZipFileStream in;
        ASSERT_TRUE(in.Open(path.c_str(), 256));
        std::string back;
        ASSERT_TRUE(ReadStringFromBinary(in, back));
        EXPECT_EQ(back, text);
    }
}

TEST(ZipStreamTest, RewindRestartsTheOutputAndItsPosition)
{
    CScratchDirectory dir;
    const std::string path = dir.Path("z");
    const std::string text = LongText();
    {
        COutputZipFileStream out;
        ASSERT_TRUE(out.Open(path.c_str(), 256, ZIP_COMPRESS_LEVEL_BEST));
        ASSERT_TRUE(WriteStringToBinary(out, text));
    }
    CInputZipFileStream in;
    // The read buffer differs from the 256 used for writing; the sizes need not agree, since they
    // only set how much is handled at a time.
    ASSERT_TRUE(in.Open(path.c_str(), 64));
    std::vector<char> first(1000), second(1000);
    EXPECT_EQ(in.Skip(10), 10u);
    EXPECT_EQ(in.Read(first.data(), 1000), 1000u);
    // The position counts inflated bytes, 10 skipped and 1000 read, not bytes of the file.
    // Deflated data can only be decoded from its start, so rewinding must restart zlib as well as
    // the file.
    EXPECT_EQ(in.GetCurrentPosition(), 1010);
    EXPECT_TRUE(in.Rewind());
    EXPECT_EQ(in.GetCurrentPosition(), 0);
    EXPECT_EQ(in.Skip(10), 10u);
    EXPECT_EQ(in.Read(second.data(), 1000), 1000u);
    EXPECT_EQ(first, second);
}

TEST(ZipStreamTest, DamagedInputReadsShortAndLogs)
{
    CScratchDirectory dir;
    const std::string path = dir.Path("z");
    {
        COutputZipFileStream out;
        ASSERT_TRUE(out.Open(path.c_str(), 256, ZIP_COMPRESS_LEVEL_DEFAULT));
        ASSERT_TRUE(WriteStringToBinary(out, LongText()));
    }
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    for (const bool truncate : {true, false}) {
        // Each round damages a new copy, so the cut of the first does not carry over into the
        // changed byte of the second.
        std::vector<unsigned char> damaged = bytes;
        if (truncate) {
            damaged.resize(damaged.size() / 2);
        } else {
            damaged[damaged.size() / 2] ^= 0x55;
        }
        WriteFileBytes(path, damaged);
        CLogCapture log;
        CInputZipFileStream in;
        ASSERT_TRUE(in.Open(path.c_str(), 256));
        std::string text;
        // The stored length promises the whole text, so a stream that stops early makes the string
        // read fail instead of returning a part.
        EXPECT_FALSE(ReadStringFromBinary(in, text));
        ASSERT_FALSE(log.m_vecLines.empty());
        EXPECT_THAT(
            log.m_vecLines.back(), testing::MatchesRegex("Failed to (call )?inflate. ret:-?[0-9]+.*"));
    }
}

TEST(ZipStreamTest, OpenFailuresLogTheirLayer)
{
    CScratchDirectory dir;
    const std::string path = dir.Path("no/such/dir/z");
    CLogCapture log;
    COutputZipFileStream out;
    EXPECT_FALSE(out.Open(path.c_str(), 256, ZIP_COMPRESS_LEVEL_DEFAULT));
    CInputZipFileStream in;
    EXPECT_FALSE(in.Open(path.c_str(), 256));
    // The file layer logs before the zip layer built on it, for writing and for reading alike. It
    // also shows that these streams do not create missing folders.
    EXPECT_THAT(log.m_vecLines,
        ElementsAre("[COutputFileStream] Failed to open: " + path,
            "[COutputZipFileStream] Failed to open: " + path, "[CInputFileStream] Failed to open: " + path,
            "[CInputZipFileStream] Failed to open: " + path));
}

TEST(ZipStreamTest, ShortDestinationWritesAreLogged)
{
    std::vector<unsigned char> buffer(40);
    COutputMemoryStream memory;
    memory.Open(buffer.data(), buffer.size());
    CLogCapture log;
    IOutputZipStream out(&memory);
    // This level stores the data uncompressed, so 100 bytes plus zlib's framing cannot fit into
    // the 40 available.
    ASSERT_TRUE(out.Initialize(32, ZIP_COMPRESS_LEVEL_NONE));
    const std::vector<unsigned char> data = PatternBytes(100);
    out.Write(data.data(), 100);
    // The result of Write is not checked, as data may still wait in the buffer; Flush has to push
    // it out and is where the failure must show.
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(memory.GetCurrentPosition(), 40u);
    ASSERT_GE(log.m_vecLines.size(), 2u);
    EXPECT_THAT(log.m_vecLines,
        testing::Contains(testing::MatchesRegex("(Incomplete write|Failed to write data) [0-9]+/[0-9]+")));
}
