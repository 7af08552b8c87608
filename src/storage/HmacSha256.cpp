/*
 * Computes a keyed hash in two passes: Begin feeds the inner key block, Update adds data in pieces
 * of any size, and End hashes the inner digest again under the outer key. The calls must come in
 * that order, and a new Begin starts the next message.
 */
#include "storage/HmacSha256.h"

#include <cstring>

void CHmacSha256::Begin(const unsigned char* key, unsigned int keyLength)
{
    unsigned char padded[CSha256::BLOCK_SIZE] = {};
    if (keyLength > CSha256::BLOCK_SIZE) {
        CSha256 keyHash;
        keyHash.Begin();
        keyHash.Update(key, keyLength);
        // The digest fills the first 32 bytes of the block; the other 32 stay zero.
        keyHash.End(padded);
    } else if (keyLength > 0) {
        std::memcpy(padded, key, keyLength);
    }
    unsigned char innerKey[CSha256::BLOCK_SIZE];
    for (unsigned int i = 0; i < CSha256::BLOCK_SIZE; ++i) {
        innerKey[i] = padded[i] ^ 0x36;
        m_aOuterKey[i] = padded[i] ^ 0x5c;
    }
    m_cInner.Begin();
    m_cInner.Update(innerKey, CSha256::BLOCK_SIZE);
}

void CHmacSha256::Update(const unsigned char* data, unsigned int length)
{
    m_cInner.Update(data, length);
}

void CHmacSha256::End(unsigned char* mac)
{
    unsigned char innerDigest[CSha256::DIGEST_SIZE];
    m_cInner.End(innerDigest);
    CSha256 outer;
    outer.Begin();
    outer.Update(m_aOuterKey, CSha256::BLOCK_SIZE);
    outer.Update(innerDigest, CSha256::DIGEST_SIZE);
    outer.End(mac);
}
