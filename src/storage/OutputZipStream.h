// Deflates everything written to it into another output stream (the destination is not owned).
#pragma once

#include <zlib.h>

#include "storage/OutputStream.h"

enum ZIP_COMPRESS_LEVEL {
    ZIP_COMPRESS_LEVEL_NONE = 0,
    ZIP_COMPRESS_LEVEL_FAST = 1,
    ZIP_COMPRESS_LEVEL_BEST = 2,
    ZIP_COMPRESS_LEVEL_DEFAULT = 3,
};

class IOutputZipStream : public IOutputStream {
public:
    explicit IOutputZipStream(IOutputStream* destination);
    IOutputZipStream(const IOutputZipStream&) = delete;
    IOutputZipStream& operator=(const IOutputZipStream&) = delete;

    unsigned int Write(const unsigned char* src, unsigned int count) override;
    unsigned int GetCurrentPosition() const override;
    virtual ~IOutputZipStream();

    // Sets up the deflater with an output buffer of bufferSize bytes; logs and returns false on failure.
    bool Initialize(unsigned int bufferSize, ZIP_COMPRESS_LEVEL level);
    // Finishes the zlib stream and pushes every remaining byte into the destination.
    bool Flush();
    // Flushes, then releases the deflater and its buffer.
    void Terminate();

    static voidpf ZAlloc(voidpf opaque, uInt items, uInt size);
    static void ZFree(voidpf opaque, voidpf address);

protected:
    // Releases the deflater and its buffer without flushing (nothing can take the output).
    void Discard();

private:
    bool WriteWindow();
    void ResetWindow();

    IOutputStream* m_pcDestination;  // not owned
    unsigned char* m_pOutputBuffer = nullptr;
    unsigned int m_nOutputBufferSize = 0;
    z_stream m_sZStream {};
};
