#pragma once
// Text between the game (UTF-8) and the Java side (modified UTF-8, the form JNI's string
// functions read and write: characters beyond U+FFFF as two 3-byte surrogates, U+0000 as C0 80).
// Malformed input never fails: each broken sequence, lone surrogate or U+0000 becomes U+FFFD, so
// the result is always valid and safe to use as a C string.

#include <string>
#include <string_view>

std::string Utf8ToModifiedUtf8(std::string_view utf8);
std::string ModifiedUtf8ToUtf8(std::string_view modified);
