#pragma once

#include <array>
#include <cstdint>
#include <string>

// The texture-archive key: read from the configuration ("TextureKey", 32 hex digits) and installed
// into the engine's texture cache as four 32-bit parts at construction, before any texture loads.
class CKeyData {
public:
    CKeyData();

    // Splits 32 hex digits into four parts (part 0 = the first 8 digits, big-endian).
    // Returns false, leaving the parts untouched, for anything else.
    static bool ParseKey(const std::string& strHex, std::array<uint32_t, 4>& parts);
    // Installs the parts into the texture cache, part indices 0 to 3 in order.
    static void InstallKey(const std::array<uint32_t, 4>& parts);
};
