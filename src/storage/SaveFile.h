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
    // Writes the file to a temporary of its own beside the old one (created exclusively, so two
    // writers never share one), reads it back, flushes it to disk, renames it over the old one and
    // syncs the folder: a failure or a power loss at any point leaves either the old file or the
    // new one, never a broken one. A failed write is logged as such (with the system's reason). A
    // save folder removed meanwhile is made again.
    static bool Write(const std::string& strPath, const CSaveKey& cKey, const std::string& strText);
    // Asked before each write whether this game still holds its save folder (the host's
    // single-instance lock, which a folder removed and made again may have lost); a save the guard
    // refuses is logged with its reason and not written. None by default.
    static void SetFolderGuard(bool (*pfnGuard)(std::string& strError));
};
