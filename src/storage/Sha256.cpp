/*
 * Computes SHA-256 piece by piece: Begin loads the start values, Update takes the bytes in pieces
 * of varying length, End pads and writes the digest, in that order. Whole 64-byte blocks go
 * straight from the caller's memory to a block function; a remainder waits in m_aBlock until later
 * bytes or the padding fill it. Between calls m_nBlockUsed stays below 64, which Update and End
 * rely on. The block function is chosen on first use by asking the processor for SHA instructions;
 * both variants work on the same eight state words, so either can stand in for the other.
 */
#include "storage/Sha256.h"

#include "storage/Sha256Compress.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
// Guards the intrinsics and the processor query; without it Sha256CompressAccelerated returns null
// and the portable function does the work.
#define WP_SHA256_X86 1
#endif

namespace {

// Aligned to 16 bytes because the SHA-extension path reads four words at a time with
// _mm_load_si128, which needs an aligned address.
alignas(16) constexpr uint32_t K[64] = {0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b,
    0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74,
    0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
    0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3,
    0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354,
    0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
    0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3,
    0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa,
    0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t kInitialState[8] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit value.
inline uint32_t Rotr(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// Widening each byte before the shift matters: an unsigned char would otherwise become a signed
// int, and 0x80 << 24 does not fit one. Working by bytes also makes the result independent of
// alignment and of the processor's byte order.
inline uint32_t LoadBigEndian(const unsigned char* p)
{
    return (uint32_t {p[0]} << 24) | (uint32_t {p[1]} << 16) | (uint32_t {p[2]} << 8) | uint32_t {p[3]};
}

inline void StoreBigEndian(uint32_t v, unsigned char* p)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// One round with the working variables named by position; the caller rotates the names.
#define WP_SHA256_ROUND(a, b, c, d, e, f, g, h, k, w)                                                        \
    do {                                                                                                     \
        const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + (g ^ (e & (f ^ g))) + k + w;      \
        const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + (((a | b) & c) | (a & b));            \
        d += t1;                                                                                             \
        h = t1 + t2;                                                                                         \
    } while (0)

}  // namespace

void Sha256CompressPortable(uint32_t* state, const unsigned char* data, unsigned int blocks)
{
    for (; blocks > 0; --blocks, data += 64) {
        uint32_t w[64];
        for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(data + 4 * i);
        // Builds on words 16, 15, 7 and 2 places back, so the loop must run upwards: w[16] uses
        // w[0], w[1], w[9] and w[14].
        for (int i = 16; i < 64; ++i) {
            const uint32_t w15 = w[i - 15], w2 = w[i - 2];
            w[i] = w[i - 16] + (Rotr(w15, 7) ^ Rotr(w15, 18) ^ (w15 >> 3)) + w[i - 7] +
                (Rotr(w2, 17) ^ Rotr(w2, 19) ^ (w2 >> 10));
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        // Instead of moving eight variables after a round, the calls shift the argument names by
        // one place. After eight rounds the names are back where they began, hence the step of 8.
        for (int i = 0; i < 64; i += 8) {
            WP_SHA256_ROUND(a, b, c, d, e, f, g, h, K[i + 0], w[i + 0]);
            WP_SHA256_ROUND(h, a, b, c, d, e, f, g, K[i + 1], w[i + 1]);
            WP_SHA256_ROUND(g, h, a, b, c, d, e, f, K[i + 2], w[i + 2]);
            WP_SHA256_ROUND(f, g, h, a, b, c, d, e, K[i + 3], w[i + 3]);
            WP_SHA256_ROUND(e, f, g, h, a, b, c, d, K[i + 4], w[i + 4]);
            WP_SHA256_ROUND(d, e, f, g, h, a, b, c, K[i + 5], w[i + 5]);
            WP_SHA256_ROUND(c, d, e, f, g, h, a, b, K[i + 6], w[i + 6]);
            WP_SHA256_ROUND(b, c, d, e, f, g, h, a, K[i + 7], w[i + 7]);
        }
        // Adds the block's result to the state it started from, wrapping at 32 bits; the next
        // block starts from this sum.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#undef WP_SHA256_ROUND

namespace {

#ifdef WP_SHA256_X86
// The x86 SHA extensions: four rounds per pair of sha256rnds2, the schedule from sha256msg1/2.
__attribute__((target("sha,sse4.1"))) void CompressShaExtensions(
    uint32_t* state, const unsigned char* data, unsigned int blocks)
{
    // Reverses the bytes inside each 32-bit lane, the vector counterpart of LoadBigEndian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // sha256rnds2 wants the state as two registers, a b e f and c d g h from the highest lane
    // down, while memory holds a to h in order. These four lines regroup it, and the end of the
    // function undoes that.
    __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefSaved = abef, cdghSaved = cdgh;
        __m128i msg[4];
        for (int i = 0; i < 4; ++i)
            msg[i] =
                _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byteSwap);
#pragma GCC unroll 16
        // Four rounds per group make 64. msg is a ring of the latest 16 schedule words, four per
        // register.
        for (int group = 0; group < 16; ++group) {
            __m128i t = _mm_add_epi32(
                msg[group & 3], _mm_load_si128(reinterpret_cast<const __m128i*>(K + 4 * group)));
            // Does two rounds with the low two words of t and yields the new a b e f, while the
            // old a b e f becomes c d g h. The variables therefore swap roles here and are back in
            // place after the second call, which takes the upper two words.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, t);
            t = _mm_shuffle_epi32(t, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, t);
            // Groups 0 to 11 prepare the words needed 16 rounds later: 12 * 4 = 48, w[16] to
            // w[63]. Group 0 replaces w[0] to w[3] with w[16] to w[19] once they are used up.
            if (group < 12) {
                __m128i next = _mm_sha256msg1_epu32(msg[group & 3], msg[(group + 1) & 3]);
                next = _mm_add_epi32(next, _mm_alignr_epi8(msg[(group + 3) & 3], msg[(group + 2) & 3], 4));
                msg[group & 3] = _mm_sha256msg2_epu32(next, msg[(group + 3) & 3]);
            }
        }
        abef = _mm_add_epi32(abef, abefSaved);
        cdgh = _mm_add_epi32(cdgh, cdghSaved);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

bool HasShaExtensions()
{
    unsigned int eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    // Kept in variables because the second query overwrites ecx.
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    const bool ssse3 = (ecx & bit_SSSE3) != 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    // Bit 29 of ebx in leaf 7 reports the SHA extensions. SSSE3 and SSE4.1 are needed as well, for
    // the byte shuffle, the alignr and the blend.
    return sse41 && ssse3 && (ebx & (1u << 29)) != 0;
}
#endif

}  // namespace

Sha256CompressFunction Sha256CompressAccelerated()
{
#ifdef WP_SHA256_X86
    if (HasShaExtensions()) return CompressShaExtensions;
#endif
    return nullptr;
}

namespace {
Sha256CompressFunction Compress()
{
    // A local static is initialised once, on the first call, and C++ makes that thread-safe; later
    // calls skip the processor query.
    static const Sha256CompressFunction chosen =
        Sha256CompressAccelerated() ? Sha256CompressAccelerated() : Sha256CompressPortable;
    return chosen;
}
}  // namespace

void CSha256::Begin()
{
    std::memcpy(m_aState, kInitialState, sizeof m_aState);
    m_nBlockUsed = 0;
    m_nTotalBytes = 0;
}

// Leaves m_nTotalBytes and the buffer alone. Update does the counting, so the length in the
// padding covers the bytes passed through Update.
void CSha256::AddChunks(const unsigned char* data, unsigned int blockCount)
{
    Compress()(m_aState, data, blockCount);
}

void CSha256::Update(const unsigned char* data, unsigned int length)
{
    // Also keeps a null pointer with length 0 away from memcpy.
    if (length == 0) return;
    m_nTotalBytes += length;
    if (m_nBlockUsed > 0) {
        // Tops up the waiting block first, since bytes must be compressed in order. With 60 bytes
        // waiting and 10 new ones, take is 4, the full block is compressed and the other 6 end up
        // at the start of m_aBlock.
        const unsigned int take = length < BLOCK_SIZE - m_nBlockUsed ? length : BLOCK_SIZE - m_nBlockUsed;
        std::memcpy(m_aBlock + m_nBlockUsed, data, take);
        m_nBlockUsed += take;
        data += take;
        length -= take;
        if (m_nBlockUsed < BLOCK_SIZE) return;
        AddChunks(m_aBlock, 1);
        m_nBlockUsed = 0;
    }
    const unsigned int blocks = length / BLOCK_SIZE;
    if (blocks > 0) AddChunks(data, blocks);
    data += blocks * BLOCK_SIZE;
    length -= blocks * BLOCK_SIZE;
    if (length > 0) std::memcpy(m_aBlock, data, length);
    m_nBlockUsed = length;
}

void CSha256::End(unsigned char* digest)
{
    // Widened before the multiplication, so 0x20000000 bytes give 0x100000000 bits instead of
    // wrapping to 0.
    const uint64_t bitLength = uint64_t {m_nTotalBytes} * 8;
    // Needs no room check: fewer than 64 bytes are waiting here.
    m_aBlock[m_nBlockUsed++] = 0x80;
    // The final 8 bytes are kept for the bit length. With 55 bytes waiting the marker makes 56 and
    // one block is enough; with 56 it makes 57, so this block is zero-filled and compressed and
    // the length goes into a further one.
    if (m_nBlockUsed > BLOCK_SIZE - 8) {
        std::memset(m_aBlock + m_nBlockUsed, 0, BLOCK_SIZE - m_nBlockUsed);
        AddChunks(m_aBlock, 1);
        m_nBlockUsed = 0;
    }
    std::memset(m_aBlock + m_nBlockUsed, 0, BLOCK_SIZE - 8 - m_nBlockUsed);
    StoreBigEndian(static_cast<uint32_t>(bitLength >> 32), m_aBlock + 56);
    StoreBigEndian(static_cast<uint32_t>(bitLength), m_aBlock + 60);
    AddChunks(m_aBlock, 1);
    // The state stays as the finished hash, so Begin must come before the next message.
    m_nBlockUsed = 0;
    if (!digest) return;
    for (int i = 0; i < 8; ++i) StoreBigEndian(m_aState[i], digest + 4 * i);
}
