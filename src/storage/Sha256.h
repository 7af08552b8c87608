// SHA-256 (FIPS 180-4) over byte strings shorter than 512 MiB (the byte total is 32 bits wide).
#pragma once

class CSha256 {
public:
    static constexpr unsigned int BLOCK_SIZE = 64;
    static constexpr unsigned int DIGEST_SIZE = 32;

    // Starts a new hash: the standard initial value, nothing buffered.
    void Begin();
    void Update(const unsigned char* data, unsigned int length);
    // Compresses blockCount whole 64-byte blocks.
    void AddChunks(const unsigned char* data, unsigned int blockCount);
    // Pads and finishes; writes the 32-byte digest when digest is not null.
    void End(unsigned char* digest);

private:
    unsigned int m_aState[8] = {};
    unsigned char m_aBlock[BLOCK_SIZE] = {};
    unsigned int m_nBlockUsed = 0;
    unsigned int m_nTotalBytes = 0;
};
