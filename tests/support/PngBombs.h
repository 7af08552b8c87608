// PNG files that cost far more to decode than to send, for the tests and benchmarks of pictures
// that come from outside: a header that declares a large picture of zeros, or a small picture
// whose compressed data goes on with a long run of zeros after its last row.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace wp_test {

inline void AppendPngChunk(std::string& strPng, const char* pszKind, const std::string& strBody)
{
    auto Be32 = [&strPng](uint32_t n) {
        for (int nShift = 24; nShift >= 0; nShift -= 8)
            strPng += static_cast<char>((n >> nShift) & 0xFF);
    };
    Be32(static_cast<uint32_t>(strBody.size()));
    const std::string strTyped = std::string(pszKind, 4) + strBody;
    strPng += strTyped;
    Be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(strTyped.data()), strTyped.size())));
}

// An 8-bit RGBA picture of nWidth x nHeight transparent pixels, its data followed by nExtraZeros
// more zero bytes in the same compressed stream.
inline std::string PngOfZeros(uint32_t nWidth, uint32_t nHeight, uint64_t nExtraZeros = 0)
{
    std::string strHeader;
    for (uint32_t n : {nWidth, nHeight})
        for (int nShift = 24; nShift >= 0; nShift -= 8)
            strHeader += static_cast<char>((n >> nShift) & 0xFF);
    strHeader += std::string("\x08\x06\x00\x00\x00", 5);

    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const std::vector<Bytef> vecZeros(1 << 20, 0);
    std::vector<Bytef> vecOut(1 << 16);
    std::string strData;
    uint64_t nLeft = uint64_t(nHeight) * (1 + uint64_t(nWidth) * 4) + nExtraZeros;
    int nFlush = Z_NO_FLUSH;
    do {
        const uInt nIn = static_cast<uInt>(std::min<uint64_t>(nLeft, vecZeros.size()));
        nLeft -= nIn;
        nFlush = nLeft == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(vecZeros.data());
        stream.avail_in = nIn;
        do {
            stream.next_out = vecOut.data();
            stream.avail_out = static_cast<uInt>(vecOut.size());
            deflate(&stream, nFlush);
            strData.append(reinterpret_cast<const char*>(vecOut.data()), vecOut.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (nFlush != Z_FINISH);
    deflateEnd(&stream);

    std::string strPng("\x89PNG\r\n\x1a\n", 8);
    AppendPngChunk(strPng, "IHDR", strHeader);
    AppendPngChunk(strPng, "IDAT", strData);
    AppendPngChunk(strPng, "IEND", "");
    return strPng;
}

}  // namespace wp_test
