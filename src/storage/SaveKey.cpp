/*
 * Keeps the MAC key: it starts as the built-in bytes and can be replaced by a key decoded from
 * hexadecimal text, two digits per byte.
 */
#include "storage/SaveKey.h"

namespace {

constexpr std::array<unsigned char, CSaveKey::KEY_SIZE> kBuiltInKey = {0x8e, 0x66, 0xc7, 0x40, 0xaf, 0xc0,
    0x2f, 0x57, 0x73, 0x4f, 0x9a, 0x7e, 0x23, 0x27, 0x75, 0xa1, 0x05, 0xc6, 0xa1, 0x01, 0x9a, 0x58, 0x26,
    0xe0, 0xdd, 0x85, 0x51, 0x2c, 0x1d, 0x8e, 0x72, 0x0f};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

CSaveKey::CSaveKey()
    : m_aKey(kBuiltInKey)
{
}

bool CSaveKey::SetFromHex(std::string_view hex)
{
    if (hex.size() != 2 * KEY_SIZE) return false;
    // Decoded into a local array first, so a bad digit halfway cannot leave m_aKey half replaced.
    std::array<unsigned char, KEY_SIZE> key {};
    for (unsigned int i = 0; i < KEY_SIZE; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // The digits "3f" give 3 and 15, so the byte is 0x3f.
        key[i] = static_cast<unsigned char>(high << 4 | low);
    }
    m_aKey = key;
    return true;
}
