#include "storage/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "storage/BinaryStream.h"
#include "storage/HmacSha256.h"
#include "storage/InputHashCheckZipFileStream.h"
#include "storage/OutputHashCheckZipFileStreamT.h"

namespace {

bool (*s_pfnFolderGuard)(std::string& strError) = nullptr;

bool SyncFile(const std::string& path)
{
    // A read-only descriptor is enough, since fsync works on the file's data and not on what was
    // written through this descriptor. The stream must be closed before, or bytes in its own
    // buffer would be missed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool WriteStream(const std::string& path, const CSaveKey& key, const std::string& text)
{
    COutputHashCheckZipFileStreamT<CHmacSha256> out;
    if (!out.Open(
            path.c_str(), CSaveFile::BUFFER_SIZE, ZIP_COMPRESS_LEVEL_DEFAULT, key.Data(), CSaveKey::KEY_SIZE))
        return false;
    const bool written = WriteStringToBinary(out, text);
    // Close stands first so that it runs even when the write failed; the other way round, || would
    // skip it.
    if (!out.Close() || !written) {
        eng::log("[CSaveFile] Failed to write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// A new temporary file of this save's own beside the save; the folder is made again first when it
// was removed while the game ran.
std::string CreateTemporary(const std::string& path)
{
    std::string temporary;
    int fd = eng::Files::createTemporaryFor(path, temporary);
    if (fd < 0 && errno == ENOENT) {
        std::error_code error;
        // The error_code overload does not throw, and the code is not examined because the second
        // attempt below shows whether the folder is usable.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        fd = eng::Files::createTemporaryFor(path, temporary);
    }
    if (fd < 0) {
        eng::log("[CSaveFile] Failed to create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return "";
    }
    ::close(fd);
    // Only the name is handed on; WriteStream opens the file again by its path.
    return temporary;
}

}  // namespace

bool CSaveFile::Read(const std::string& strPath, const CSaveKey& cKey, std::string& strText)
{
    SHashCheckInfo info {BUFFER_SIZE, cKey.Data(), CSaveKey::KEY_SIZE, nullptr};
    CInputHashCheckZipFileStream in;
    // The MAC is checked in here, so a damaged file or a wrong key ends the read before anything
    // is inflated.
    if (!in.Open(strPath.c_str(), info)) return false;
    const bool read = ReadStringFromBinary(in, strText);
    in.Close();
    return read;
}

void CSaveFile::SetFolderGuard(bool (*pfnGuard)(std::string& strError))
{
    s_pfnFolderGuard = pfnGuard;
}

bool CSaveFile::Exists(const std::string& strPath)
{
    return ::access(strPath.c_str(), F_OK) == 0 || ::access((strPath + BACKUP_SUFFIX).c_str(), F_OK) == 0;
}

bool CSaveFile::Load(const std::string& strPath, const CSaveKey& cKey, std::string& strText)
{
    if (::access(strPath.c_str(), F_OK) == 0 && Read(strPath, cKey, strText))
        return true;
    const std::string backup = strPath + BACKUP_SUFFIX;
    if (::access(backup.c_str(), F_OK) != 0)
        return false;
    eng::log("[CSaveFile] Loading the previous save %s", backup.c_str());
    return Read(backup, cKey, strText);
}

bool CSaveFile::Write(const std::string& strPath, const CSaveKey& cKey, const std::string& strText)
{
    std::string strRefused;
    if (s_pfnFolderGuard && !s_pfnFolderGuard(strRefused)) {
        eng::log("[CSaveFile] Failed to save: %s (%s)", strPath.c_str(), strRefused.c_str());
        return false;
    }
    const std::string temporary = CreateTemporary(strPath);
    if (temporary.empty()) {
        eng::log("[CSaveFile] Failed to save: %s", strPath.c_str());
        return false;
    }
    std::string readBack;
    const bool complete = WriteStream(temporary, cKey, strText) && Read(temporary, cKey, readBack) &&
        readBack == strText && SyncFile(temporary);
    std::string current;
    if (complete && ::access(strPath.c_str(), F_OK) == 0 && Read(strPath, cKey, current))
        std::rename(strPath.c_str(), (strPath + BACKUP_SUFFIX).c_str());
    if (!complete || std::rename(temporary.c_str(), strPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        eng::log("[CSaveFile] Failed to save: %s", strPath.c_str());
        return false;
    }
    eng::Files::syncFolderOf(strPath);
    return true;
}
