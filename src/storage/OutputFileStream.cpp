/*
 * Writes bytes to a file through a buffered C stream. Write may only fill that buffer, so a
 * failure can first show up in Close, whose result has to be checked before the file is relied on.
 */
#include "storage/OutputFileStream.h"

#include "engine/base/Log.h"

COutputFileStream::~COutputFileStream()
{
    Close();
}

bool COutputFileStream::Open(const char* path)
{
    // Releases a file that is still open, so its handle is not lost when m_pFile is overwritten.
    Close();
    m_pFile = std::fopen(path, "wb");
    if (!m_pFile) eng::log("[COutputFileStream] Failed to open: %s", path);
    return m_pFile != nullptr;
}

bool COutputFileStream::Close()
{
    if (!m_pFile) return true;
    // The error flag has to be read before fclose, after which the FILE may not be touched. Two
    // separate variables make sure the file is closed even when a write had failed.
    const bool written = std::ferror(m_pFile) == 0;
    const bool closed = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    return written && closed;
}

bool COutputFileStream::IsOpened() const
{
    return m_pFile != nullptr;
}

unsigned int COutputFileStream::Write(const unsigned char* src, unsigned int count)
{
    if (!m_pFile) return 0;
    // With an element size of 1, fwrite's result is a count of bytes.
    return static_cast<unsigned int>(std::fwrite(src, 1, count, m_pFile));
}

unsigned int COutputFileStream::GetCurrentPosition() const
{
    return m_pFile ? static_cast<unsigned int>(ftello(m_pFile)) : 0;
}
