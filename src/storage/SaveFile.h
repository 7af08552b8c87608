// The save file format: a zlib stream (default level) of one length-prefixed text, followed by
// the HMAC-SHA-256 of the compressed bytes. Both sides use 256-byte buffers.
#pragma once

#include <string>

#include "storage/SaveKey.h"

class CSaveFile {
public:
    static constexpr unsigned int BUFFER_SIZE = 256;

    // Verifies the MAC, then reads the text. Logs and returns false on any failure.
    static bool Read(const std::string& strPath, const CSaveKey& cKey, std::string& strText);
    // Writes the file beside the old one, reads it back, flushes it to disk and only then renames
    // it over the old one: a failure or a power loss at any point leaves either the old file or
    // the new one, never a broken one.
    static bool Write(const std::string& strPath, const CSaveKey& cKey, const std::string& strText);
};
