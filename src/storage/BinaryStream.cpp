/*
 * Integers pass through a four-byte array in a fixed byte order, so the stored form does not
 * depend on the processor. Strings reuse that form for their length. The readers change their
 * output argument only on success, but the stream may already have advanced when they fail.
 */
#include "storage/BinaryStream.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

// 0x01020304 is stored as 04 03 02 01. Shifting the unsigned copy keeps the bit pattern of
// negative values: -1 becomes FF FF FF FF.
void PutLittleEndian(int value, unsigned char (&bytes)[4])
{
    const auto bits = static_cast<unsigned int>(value);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

int GetLittleEndian(const unsigned char (&bytes)[4])
{
    unsigned int bits = 0;
    // The cast comes before the shift because a byte of 0x80 or more, promoted to int, would
    // overflow when shifted by 24.
    for (int i = 0; i < 4; ++i) bits |= static_cast<unsigned int>(bytes[i]) << (8 * i);
    return static_cast<int>(bits);
}

}  // namespace

bool WriteIntToBinary(IOutputStream& stream, int value)
{
    unsigned char bytes[4];
    PutLittleEndian(value, bytes);
    return stream.Write(bytes, 4) == 4;
}

bool ReadIntFromBinary(IInputStream& stream, int& value)
{
    if (stream.IsEndOfStream()) return false;
    unsigned char bytes[4];
    if (stream.Read(bytes, 4) != 4) return false;
    value = GetLittleEndian(bytes);
    return true;
}

bool WriteStringToBinary(IOutputStream& stream, const std::string& text)
{
    // A failure after this point leaves the length and part of the text in the stream.
    if (!WriteIntToBinary(stream, static_cast<int>(text.size()))) return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (stream.Write(&byte, 1) != 1) return false;
    }
    return true;
}

bool ReadStringFromBinary(IInputStream& stream, std::string& text)
{
    unsigned char bytes[4];
    if (stream.Read(bytes, 4) != 4) return false;
    const int length = GetLittleEndian(bytes);
    if (stream.IsEndOfStream()) return false;
    // The length is checked before the allocation, so damaged data cannot request a huge or
    // negative size.
    if (length < 0 || length > MAX_BINARY_STRING_LENGTH) {
        eng::log("String length [%d] is out of range", length);
        return false;
    }
    std::string stored(static_cast<size_t>(length), '\0');
    if (stream.Read(stored.data(), static_cast<unsigned int>(length)) != static_cast<unsigned int>(length))
        return false;
    const size_t zero = stored.find('\0');
    // The cut happens after all stored bytes were read, so the stream stands at the next field
    // even when the text is shortened.
    if (zero != std::string::npos) stored.resize(zero);
    text = std::move(stored);
    return true;
}
