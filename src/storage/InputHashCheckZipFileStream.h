// Inflates a hash-checked file: the MAC is verified before anything is decompressed.
#pragma once

#include "storage/InputHashCheckFileStream.h"
#include "storage/InputZipStream.h"

class CInputHashCheckZipFileStream : public IInputZipStream {
public:
    CInputHashCheckZipFileStream();
    ~CInputHashCheckZipFileStream() override;

    bool Open(const char* path, SHashCheckInfo& info);
    void Close();

private:
    CInputHashCheckFileStream m_cSource;
};
