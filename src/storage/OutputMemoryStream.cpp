/*
 * Copies written bytes one after another into a buffer of fixed capacity. A write that does not
 * fit is logged and cut short, and the returned count tells the caller. Open must succeed first;
 * it starts again at position 0.
 */
#include "storage/OutputMemoryStream.h"

#include <cstring>

#include "engine/base/Log.h"

bool COutputMemoryStream::Open(unsigned char* buffer, unsigned long capacity)
{
    Close();
    if (!buffer || capacity == 0) return false;
    m_nPosition = 0;
    m_pBuffer = buffer;
    m_nCapacity = static_cast<unsigned int>(capacity);
    return true;
}

void COutputMemoryStream::Close()
{
    m_pBuffer = nullptr;
    // With no capacity, a Write after Close finds no room and returns 0 without touching the null
    // buffer. The position is kept so the written length can still be asked for.
    m_nCapacity = 0;
}

unsigned int COutputMemoryStream::Write(const unsigned char* src, unsigned int count)
{
    // With capacity 10 and position 8, a write of 5 stores 2 bytes and returns 2.
    const unsigned int possible = m_nPosition < m_nCapacity ? m_nCapacity - m_nPosition : 0;
    if (count > possible) {
        eng::log("Tried to write over buffer length. request:%d possible:%ld\n", count,
            static_cast<long>(possible));
        count = possible;
    }
    if (count > 0) std::memcpy(m_pBuffer + m_nPosition, src, count);
    m_nPosition += count;
    return count;
}

unsigned int COutputMemoryStream::GetCurrentPosition() const
{
    return m_nPosition;
}
