/*
 * Checks the MAC of a memory block while the source is constructed, and prepares the inflater only
 * if it matched.
 */
#include "storage/InputHashCheckZipMemoryStream.h"

CInputHashCheckZipMemoryStream::CInputHashCheckZipMemoryStream(
    const unsigned char* data, unsigned int size, SHashCheckInfo& info)
    : IInputZipStream(&m_cSource)
    , m_cSource(data, size, info)
{
    // After a mismatch the && skips Initialize, so there is no input buffer and Read returns 0.
    m_bValid = m_cSource.IsHashOk() && Initialize(info.m_nChunkSize);
}

bool CInputHashCheckZipMemoryStream::IsValid() const
{
    return m_bValid;
}
