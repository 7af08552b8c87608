/*
 * Serves reads and skips from a block of memory by moving a position through it. Both clamp their
 * count first, so the position cannot pass the size and a short count marks the end.
 */
#include "storage/InputMemoryStream.h"

#include <cstring>

CInputMemoryStream::CInputMemoryStream(const unsigned char* data, unsigned int size)
    : m_pData(data)
    , m_nSize(size)
{
}

unsigned int CInputMemoryStream::ClampToRemaining(unsigned int count) const
{
    // Comparing before subtracting keeps the unsigned difference from wrapping. With size 10 and
    // position 8, a request for 5 is cut to 2.
    const unsigned int remaining = m_nPosition < m_nSize ? m_nSize - m_nPosition : 0;
    return count > remaining ? remaining : count;
}

unsigned int CInputMemoryStream::Read(void* dst, unsigned int count)
{
    count = ClampToRemaining(count);
    // A zero count skips memcpy, which must not be given a null pointer even for no bytes.
    if (count > 0) std::memcpy(dst, m_pData + m_nPosition, count);
    m_nPosition += count;
    return count;
}

bool CInputMemoryStream::Rewind()
{
    m_nPosition = 0;
    return true;
}

unsigned int CInputMemoryStream::Skip(unsigned int count)
{
    count = ClampToRemaining(count);
    m_nPosition += count;
    return count;
}

long long CInputMemoryStream::GetCurrentPosition() const
{
    return m_nPosition;
}

bool CInputMemoryStream::IsEndOfStream() const
{
    return m_nPosition >= m_nSize;
}
