// Fixed binary layouts on streams: 32-bit little-endian integers and length-prefixed strings
// (a 4-byte length followed by the raw bytes, no terminator; "abc" is 03 00 00 00 61 62 63).
#pragma once

#include <string>

#include "storage/InputStream.h"
#include "storage/OutputStream.h"

// Longest string ReadStringFromBinary accepts; a larger stored length marks a damaged stream.
constexpr int MAX_BINARY_STRING_LENGTH = 16 * 1024 * 1024;

bool WriteIntToBinary(IOutputStream& stream, int value);
bool ReadIntFromBinary(IInputStream& stream, int& value);
bool WriteStringToBinary(IOutputStream& stream, const std::string& text);
// The text ends at the first zero byte of the stored bytes.
bool ReadStringFromBinary(IInputStream& stream, std::string& text);
