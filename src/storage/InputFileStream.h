// Reads a file through a C file stream.
#pragma once

#include <cstdio>

#include "storage/InputStream.h"

class CInputFileStream : public IInputStream {
public:
    CInputFileStream() = default;
    CInputFileStream(const CInputFileStream&) = delete;
    CInputFileStream& operator=(const CInputFileStream&) = delete;
    virtual ~CInputFileStream();

    // Opens path for binary reading and measures its size; logs and returns false on failure.
    bool Open(const char* path);
    void Close();
    bool IsOpened() const;

    unsigned int Read(void* dst, unsigned int count) override;
    bool Rewind() override;
    unsigned int Skip(unsigned int count) override;
    long long GetCurrentPosition() const override;
    bool IsEndOfStream() const override;
    long long GetFileSize() const;

private:
    std::FILE* m_pFile = nullptr;
    long long m_nEndOffset = 0;  // offset of the end of the file when it was opened
    long long m_nFileSize = 0;
};
