/*
 * Ties a file stream to the MAC check of the base class, so Open succeeds only for a file whose
 * MAC matches.
 */
#include "storage/InputHashCheckFileStream.h"

#include "engine/base/Log.h"

// The base is built before m_cFile, so its constructor may store this pointer but not use it yet.
CInputHashCheckFileStream::CInputHashCheckFileStream()
    : IInputHashCheckStream(&m_cFile)
{
}

CInputHashCheckFileStream::~CInputHashCheckFileStream()
{
    Close();
}

bool CInputHashCheckFileStream::Open(const char* path, SHashCheckInfo& info)
{
    Close();
    if (!m_cFile.Open(path)) {
        eng::log("[CInputHashCheckFileStream] Failed to open: %s", path);
        return false;
    }
    // HashCheck overwrites this value with the number of bytes it read.
    long long totalSize = m_cFile.GetFileSize();
    if (!HashCheck(totalSize, info)) {
        m_cFile.Close();
        eng::log("Failed to check hash value for %s", path);
        return false;
    }
    return true;
}

void CInputHashCheckFileStream::Close()
{
    m_cFile.Close();
}

bool CInputHashCheckFileStream::IsOpened() const
{
    return m_cFile.IsOpened();
}
