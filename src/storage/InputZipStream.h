// Inflates a zlib stream read from another input stream (the source is not owned).
#pragma once

#include <zlib.h>

#include "storage/InputStream.h"

class IInputZipStream : public IInputStream {
public:
    explicit IInputZipStream(IInputStream* source);
    IInputZipStream(const IInputZipStream&) = delete;
    IInputZipStream& operator=(const IInputZipStream&) = delete;

    unsigned int Read(void* dst, unsigned int count) override;
    bool Rewind() override;
    unsigned int Skip(unsigned int count) override;
    long long GetCurrentPosition() const override;
    bool IsEndOfStream() const override;
    virtual ~IInputZipStream();

    // Sets up the inflater with an input buffer of bufferSize bytes; logs and returns false on failure.
    bool Initialize(unsigned int bufferSize);
    void Terminate();

    static voidpf ZAlloc(voidpf opaque, uInt items, uInt size);
    static void ZFree(voidpf opaque, voidpf address);

private:
    bool InitInflater();

    IInputStream* m_pcSource;  // not owned
    unsigned char* m_pInputBuffer = nullptr;
    unsigned int m_nInputBufferSize = 0;
    z_stream m_sZStream {};
};
