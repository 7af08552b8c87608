// The 32-byte key of the save file's MAC. Configured as the setting "SaveKey" (64 hexadecimal
// digits); without one the built-in key applies. Never logged.
#pragma once

#include <array>
#include <string_view>

class CSaveKey {
public:
    static constexpr unsigned int KEY_SIZE = 32;

    // The built-in key.
    CSaveKey();

    // Takes exactly 64 hexadecimal digits; anything else leaves the key unchanged and returns false.
    bool SetFromHex(std::string_view hex);
    const unsigned char* Data() const { return m_aKey.data(); }

private:
    std::array<unsigned char, KEY_SIZE> m_aKey;
};
