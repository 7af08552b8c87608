// The save file format: a zlib stream (default level) of one length-prefixed text, followed by
// the HMAC-SHA-256 of the compressed bytes. Both sides use 256-byte buffers.
#pragma once

#include <string>

#include "storage/SaveKey.h"

class CSaveFile {
public:
    static constexpr unsigned int BUFFER_SIZE = 256;

    // Beside the save, the previous good one ("data1.bin.bak"), as Android's AtomicFile keeps it.
    static constexpr const char* BACKUP_SUFFIX = ".bak";

    // Verifies the MAC, then reads the text. Logs and returns false on any failure.
    static bool Read(const std::string& strPath, const CSaveKey& cKey, std::string& strText);
    // Whether there is a save to load: the file, or the previous one beside it.
    static bool Exists(const std::string& strPath);
    // Reads the save; when it is missing or fails (logged), the previous good one, logged so.
    static bool Load(const std::string& strPath, const CSaveKey& cKey, std::string& strText);
    // Writes the file to a temporary of its own beside the old one (created exclusively, so two
    // writers never share one), reads it back, flushes it to disk, renames it over the old one and
    // syncs the folder: a failure or a power loss at any point leaves either the old file or the
    // new one, never a broken one. The old file, when it reads back good, becomes the previous
    // save first (renamed, so a kill between the two renames leaves the previous one to load). A failed write is logged
    // as such (with the system's reason). A save folder removed meanwhile is made again.
    static bool Write(const std::string& strPath, const CSaveKey& cKey, const std::string& strText);
    // Asked before each write whether this game still holds its save folder (the host's
    // single-instance lock, which a folder removed and made again may have lost); a save the guard
    // refuses is logged with its reason and not written. None by default.
    static void SetFolderGuard(bool (*pfnGuard)(std::string& strError));
};
