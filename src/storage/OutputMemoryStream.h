// Writes into a caller-owned buffer of fixed capacity, never past its end.
#pragma once

#include "storage/OutputStream.h"

class COutputMemoryStream final : public IOutputStream {
public:
    bool Open(unsigned char* buffer, unsigned long capacity);
    // Forgets the buffer; the position stays.
    void Close();

    unsigned int Write(const unsigned char* src, unsigned int count) override;
    unsigned int GetCurrentPosition() const override;

private:
    unsigned char* m_pBuffer = nullptr;  // not owned
    unsigned int m_nCapacity = 0;
    unsigned int m_nPosition = 0;
};
