// Sink of bytes written in order: memory blocks, files, counters, deflating and hashing streams.
#pragma once

class IOutputStream {
public:
    // Offers count bytes; returns how many were taken.
    virtual unsigned int Write(const unsigned char* src, unsigned int count) = 0;
    virtual unsigned int GetCurrentPosition() const = 0;
};
