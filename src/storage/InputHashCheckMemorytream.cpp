/*
 * Runs the base class's MAC check over a memory block during construction and keeps the verdict
 * for IsHashOk.
 */
#include "storage/InputHashCheckMemorytream.h"

CInputHashCheckMemorytream::CInputHashCheckMemorytream(
    const unsigned char* data, unsigned int size, SHashCheckInfo& info)
    : IInputHashCheckStream(&m_cMemory)
    , m_cMemory(data, size)
{
    long long totalSize = size;
    m_bHashOk = HashCheck(totalSize, info);
}

bool CInputHashCheckMemorytream::IsHashOk() const
{
    return m_bHashOk;
}
