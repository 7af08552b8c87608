/*
 * Adds up the sizes of writes without looking at the data. Open resets the count; while closed,
 * Write takes nothing and returns 0.
 */
#include "storage/OutputSizeCheckStream.h"

bool COutputSizeCheckStream::Open()
{
    m_bOpened = true;
    m_nCount = 0;
    return true;
}

void COutputSizeCheckStream::Close()
{
    m_bOpened = false;
}

unsigned int COutputSizeCheckStream::Write(const unsigned char*, unsigned int count)
{
    if (!m_bOpened) return 0;
    m_nCount += count;
    return count;
}

unsigned int COutputSizeCheckStream::GetCurrentPosition() const
{
    return m_nCount;
}
