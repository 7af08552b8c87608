/*
 * Wraps a C file handle that the object owns and closes in its destructor. Open measures the file
 * once, and the end test relies on that measurement. With no file open, Read and Skip return 0 and
 * IsEndOfStream is true.
 */
#include "storage/InputFileStream.h"

#include "engine/base/Log.h"

CInputFileStream::~CInputFileStream()
{
    Close();
}

bool CInputFileStream::Open(const char* path)
{
    // Opening again releases the previous handle, which would leak otherwise.
    Close();
    m_pFile = std::fopen(path, "rb");
    if (!m_pFile) {
        eng::log("[CInputFileStream] Failed to open: %s", path);
        return false;
    }
    std::rewind(m_pFile);
    const long long begin = ftello(m_pFile);
    fseeko(m_pFile, 0, SEEK_END);
    m_nEndOffset = ftello(m_pFile);
    m_nFileSize = m_nEndOffset - begin;
    std::rewind(m_pFile);
    return true;
}

void CInputFileStream::Close()
{
    if (m_pFile) std::fclose(m_pFile);
    // Clearing the pointer makes a second Close, such as the destructor's, harmless.
    m_pFile = nullptr;
}

bool CInputFileStream::IsOpened() const
{
    return m_pFile != nullptr;
}

unsigned int CInputFileStream::Read(void* dst, unsigned int count)
{
    if (!m_pFile) return 0;
    // With an element size of 1, fread returns the number of bytes, which is lower than count at
    // the end of the file.
    return static_cast<unsigned int>(std::fread(dst, 1, count, m_pFile));
}

bool CInputFileStream::Rewind()
{
    return m_pFile && fseeko(m_pFile, 0, SEEK_SET) == 0;
}

unsigned int CInputFileStream::Skip(unsigned int count)
{
    if (!m_pFile) return 0;
    const long long before = ftello(m_pFile);
    if (fseeko(m_pFile, count, SEEK_CUR) == 0) return count;
    return static_cast<unsigned int>(ftello(m_pFile) - before);
}

long long CInputFileStream::GetCurrentPosition() const
{
    return m_pFile ? ftello(m_pFile) : 0;
}

bool CInputFileStream::IsEndOfStream() const
{
    // Comparing offsets reports the end right after the last byte is read, whereas feof would need
    // a read that fails first.
    return !m_pFile || ftello(m_pFile) >= m_nEndOffset;
}

long long CInputFileStream::GetFileSize() const
{
    return m_nFileSize;
}
