// HMAC-SHA-256 (RFC 2104): keys longer than 64 bytes are hashed first, shorter ones zero-padded.
#pragma once

#include "storage/Sha256.h"

class CHmacSha256 {
public:
    static constexpr unsigned int MAC_SIZE = CSha256::DIGEST_SIZE;

    void Begin(const unsigned char* key, unsigned int keyLength);
    void Update(const unsigned char* data, unsigned int length);
    // Writes the 32-byte MAC.
    void End(unsigned char* mac);

private:
    CSha256 m_cInner;
    unsigned char m_aOuterKey[CSha256::BLOCK_SIZE] = {};  // padded key XOR 0x5c
};
