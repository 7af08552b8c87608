// Inflates a zlib stream stored in a file.
#pragma once

#include "storage/InputFileStream.h"
#include "storage/InputZipStream.h"

class CInputZipFileStream : public IInputZipStream {
public:
    CInputZipFileStream();
    ~CInputZipFileStream() override;

    // Opens the file, then sets up the inflater with an input buffer of bufferSize bytes.
    bool Open(const char* path, unsigned int bufferSize);
    void Close();

private:
    CInputFileStream m_cFile;
};
