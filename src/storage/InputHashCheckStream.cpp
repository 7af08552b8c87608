/*
 * Verifies a stream that ends in a 32-byte MAC and then exposes only the bytes before it.
 * HashCheck must run first: it reads the inner stream to its end, sets m_nPayloadEnd on a match
 * and rewinds. Read and Skip afterwards pass through ClampToPayload, so the MAC never reaches the
 * caller as data.
 */
#include "storage/InputHashCheckStream.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "storage/HmacSha256.h"

namespace {
constexpr unsigned int kMacSize = CHmacSha256::MAC_SIZE;
}

IInputHashCheckStream::IInputHashCheckStream(IInputStream* inner)
    : m_pcInner(inner)
{
}

unsigned int IInputHashCheckStream::ClampToPayload(unsigned int count) const
{
    // Positions are those of the inner stream. With the payload ending at 106 and the position at
    // 100, a request for 64 bytes is cut to 6.
    const long long remaining = m_nPayloadEnd - m_pcInner->GetCurrentPosition();
    if (remaining <= 0) return 0;
    return remaining < count ? static_cast<unsigned int>(remaining) : count;
}

unsigned int IInputHashCheckStream::Read(void* dst, unsigned int count)
{
    count = ClampToPayload(count);
    return count > 0 ? m_pcInner->Read(dst, count) : 0;
}

unsigned int IInputHashCheckStream::Skip(unsigned int count)
{
    count = ClampToPayload(count);
    return count > 0 ? m_pcInner->Skip(count) : 0;
}

bool IInputHashCheckStream::Rewind()
{
    return m_pcInner->Rewind();
}

long long IInputHashCheckStream::GetCurrentPosition() const
{
    return m_pcInner->GetCurrentPosition();
}

bool IInputHashCheckStream::IsEndOfStream() const
{
    return m_pcInner->GetCurrentPosition() >= m_nPayloadEnd;
}

bool IInputHashCheckStream::HashCheck(long long& totalSize, SHashCheckInfo& info)
{
    // malloc(0) may return null, which would look like lack of memory. With one byte, a chunk size
    // of 0 gets as far as the size check in HmacShaTest.
    auto* buffer = static_cast<unsigned char*>(std::malloc(info.m_nChunkSize ? info.m_nChunkSize : 1));
    if (!buffer) {
        eng::log("Insufficient memory [%d]", info.m_nChunkSize);
        return false;
    }
    m_pcInner->Rewind();
    const bool ok = HmacShaTest<CHmacSha256>(
        totalSize, info.m_pKey, info.m_nKeyLength, info.m_nChunkSize, buffer, info.m_pStoredMac);
    std::free(buffer);
    // The check has consumed the stream, so reading has to start over from the first payload byte.
    m_pcInner->Rewind();
    return ok;
}

// Finds the MAC without relying on a known size: the last 32 bytes of each full chunk are held
// back from the hash, as they may be the MAC, and are hashed once later data shows that they are
// not.
template <class THmac>
bool IInputHashCheckStream::HmacShaTest(long long& totalSize, const unsigned char* key,
    unsigned int keyLength, unsigned int chunkSize, unsigned char* buffer, unsigned char* storedMac)
{
    m_nMacSize = kMacSize;
    // Until the MAC matches, the payload counts as empty, so a failed check leaves nothing to
    // read.
    m_nPayloadEnd = 0;
    if (chunkSize <= kMacSize) {
        eng::log("Chunk size [%d] is not larger than hash size %d", chunkSize, kMacSize);
        return false;
    }
    THmac hmac;
    hmac.Begin(key, keyLength);
    unsigned char localHoldback[kMacSize];
    unsigned char* holdback = storedMac ? storedMac : localHoldback;
    const long long start = m_pcInner->GetCurrentPosition();

    totalSize = 0;
    unsigned int got;
    while ((got = m_pcInner->Read(buffer, chunkSize)) == chunkSize) {
        if (totalSize != 0) hmac.Update(holdback, kMacSize);
        hmac.Update(buffer, chunkSize - kMacSize);
        std::memcpy(holdback, buffer + chunkSize - kMacSize, kMacSize);
        totalSize += chunkSize;
    }
    if (totalSize == 0) {
        // At least one payload byte is required; a stream of exactly 32 bytes is refused as well.
        if (got <= kMacSize) {
            eng::log("File size [%d] is smaller than hash size %d", got, kMacSize);
            return false;
        }
        hmac.Update(buffer, got - kMacSize);
        std::memcpy(holdback, buffer + got - kMacSize, kMacSize);
    } else if (got >= kMacSize) {
        hmac.Update(holdback, kMacSize);
        hmac.Update(buffer, got - kMacSize);
        std::memcpy(holdback, buffer + got - kMacSize, kMacSize);
    } else {
        // The MAC straddles two reads. With chunks of 64 and 138 bytes in all, got is 10: the
        // first 10 held bytes are payload, the other 22 move to the front, and the 10 new ones
        // complete the MAC. With got at 0, the held bytes already are the MAC.
        hmac.Update(holdback, got);
        std::memmove(holdback, holdback + got, kMacSize - got);
        std::memcpy(holdback + kMacSize - got, buffer, got);
    }
    totalSize += got;

    unsigned char mac[kMacSize];
    hmac.End(mac);
    unsigned char difference = 0;
    // Collects the differences of all 32 bytes instead of stopping at the first, so the running
    // time does not tell where a mismatch lies.
    for (unsigned int i = 0; i < kMacSize; ++i) difference |= mac[i] ^ holdback[i];
    if (difference != 0) return false;
    // In the example above this is 0 + 138 - 32 = 106.
    m_nPayloadEnd = start + totalSize - kMacSize;
    return true;
}

// The template's body is in this source file only, so the instance is generated here for other
// files to link to.
template bool IInputHashCheckStream::HmacShaTest<CHmacSha256>(
    long long&, const unsigned char*, unsigned int, unsigned int, unsigned char*, unsigned char*);
