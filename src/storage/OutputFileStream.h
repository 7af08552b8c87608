// Writes a file through a C file stream; opening truncates.
#pragma once

#include <cstdio>

#include "storage/OutputStream.h"

class COutputFileStream final : public IOutputStream {
public:
    COutputFileStream() = default;
    COutputFileStream(const COutputFileStream&) = delete;
    COutputFileStream& operator=(const COutputFileStream&) = delete;
    ~COutputFileStream();

    // Opens path for binary writing; logs on failure and returns whether a file is open.
    bool Open(const char* path);
    // Closes the file; false when a write or the final flush failed (errno tells why), so a full
    // disk is not mistaken for a short file.
    bool Close();
    bool IsOpened() const;

    unsigned int Write(const unsigned char* src, unsigned int count) override;
    unsigned int GetCurrentPosition() const override;

private:
    std::FILE* m_pFile = nullptr;
};
