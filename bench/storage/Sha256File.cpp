// Hashes one file with CSha256 and prints the digest like "openssl dgst -sha256 -r" does, so
// that sha256_vs_openssl.sh can time both the same way. "--portable" only runs the portable block
// function over the file's whole blocks and prints nothing: a timing of that function alone.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "storage/Sha256.h"
#include "storage/Sha256Compress.h"

int main(int argc, char** argv)
{
    const bool portable = argc == 3 && std::strcmp(argv[1], "--portable") == 0;
    if (argc != 2 && !portable) {
        std::fprintf(stderr, "usage: sha256_file [--portable] FILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[argc - 1], "rb");
    if (!file) return 1;
    std::vector<unsigned char> chunk(1 << 20);
    CSha256 sha;
    sha.Begin();
    uint32_t words[8] = {
        0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
        if (portable) {
            Sha256CompressPortable(
                words, chunk.data(), static_cast<unsigned int>(got / 64));  // whole blocks only
        } else {
            sha.Update(chunk.data(), static_cast<unsigned int>(got));
        }
    }
    std::fclose(file);
    if (portable) return words[0] == 0 ? 3 : 0;  // keeps the work observable
    unsigned char digest[32];
    sha.End(digest);
    for (const unsigned char byte : digest) std::printf("%02x", byte);
    std::printf(" *%s\n", argv[argc - 1]);
    return 0;
}
