// Reads from a caller-owned block of memory.
#pragma once

#include "storage/InputStream.h"

// Holds only a pointer, a size and a position, so the block must outlive the stream and stay in
// place while it is read.
class CInputMemoryStream : public IInputStream {
public:
    CInputMemoryStream(const unsigned char* data, unsigned int size);
    virtual ~CInputMemoryStream() = default;

    unsigned int Read(void* dst, unsigned int count) override;
    bool Rewind() override;
    unsigned int Skip(unsigned int count) override;
    long long GetCurrentPosition() const override;
    bool IsEndOfStream() const override;

private:
    // Returns count, or what is left of the block if that is less; 0 at the end.
    unsigned int ClampToRemaining(unsigned int count) const;

    const unsigned char* m_pData;  // not owned
    unsigned int m_nSize;
    unsigned int m_nPosition = 0;
};
