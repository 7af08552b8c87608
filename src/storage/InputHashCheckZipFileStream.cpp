/*
 * Checks a compressed file's MAC, then inflates it on demand. Open lets the source do its check
 * first and sets up the inflater on top of it; later reads pull compressed bytes through
 * m_cSource.
 */
#include "storage/InputHashCheckZipFileStream.h"

#include "engine/base/Log.h"

CInputHashCheckZipFileStream::CInputHashCheckZipFileStream()
    : IInputZipStream(&m_cSource)
{
}

CInputHashCheckZipFileStream::~CInputHashCheckZipFileStream()
{
    Close();
}

bool CInputHashCheckZipFileStream::Open(const char* path, SHashCheckInfo& info)
{
    Close();
    if (!m_cSource.Open(path, info)) {
        eng::log("[CInputHashCheckZipFileStream] Failed to open: %s", path);
        return false;
    }
    // Initialize releases its own buffer when it fails, so only the source is left to close.
    if (!Initialize(info.m_nChunkSize)) {
        eng::log("Failed to initialize z stream for %s", path);
        m_cSource.Close();
        return false;
    }
    return true;
}

void CInputHashCheckZipFileStream::Close()
{
    if (!m_cSource.IsOpened()) return;
    Terminate();
    m_cSource.Close();
}
