// Counts the bytes written to it and stores nothing: measures an output before it is made.
#pragma once

#include "storage/OutputStream.h"

class COutputSizeCheckStream final : public IOutputStream {
public:
    bool Open();
    // Stops counting; the count stays readable.
    void Close();

    unsigned int Write(const unsigned char* src, unsigned int count) override;
    unsigned int GetCurrentPosition() const override;

private:
    unsigned int m_nCount = 0;
    bool m_bOpened = false;
};
