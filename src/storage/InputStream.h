// Source of bytes read in order: memory blocks, files, inflating and hash-checked streams.
#pragma once

class IInputStream {
public:
    // Copies up to count bytes into dst; returns how many arrived.
    virtual unsigned int Read(void* dst, unsigned int count) = 0;
    // Goes back to the first byte.
    virtual bool Rewind() = 0;
    // Moves forward by up to count bytes; returns the distance moved.
    virtual unsigned int Skip(unsigned int count) = 0;
    virtual long long GetCurrentPosition() const = 0;
    // True when nothing more can be read.
    virtual bool IsEndOfStream() const = 0;
};
