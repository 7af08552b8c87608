// A hash-checked file: Open verifies the trailing MAC before anything can be read.
#pragma once

#include "storage/InputFileStream.h"
#include "storage/InputHashCheckStream.h"

class CInputHashCheckFileStream : public IInputHashCheckStream {
public:
    CInputHashCheckFileStream();
    ~CInputHashCheckFileStream() override;

    // Opens and verifies; on a failed check the file is closed again.
    bool Open(const char* path, SHashCheckInfo& info);
    void Close();
    bool IsOpened() const;

private:
    CInputFileStream m_cFile;
};
