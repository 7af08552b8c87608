// Deflates into a file; the file is complete only after Close() or destruction.
#pragma once

#include "storage/OutputFileStream.h"
#include "storage/OutputZipStream.h"

class COutputZipFileStream : public IOutputZipStream {
public:
    COutputZipFileStream();
    ~COutputZipFileStream() override;

    // Sets up the deflater, then opens (truncates) the file.
    bool Open(const char* path, unsigned int bufferSize, ZIP_COMPRESS_LEVEL level);
    // Finishes the zlib stream into the file and closes it.
    void Close();

private:
    COutputFileStream m_cFile;
};
