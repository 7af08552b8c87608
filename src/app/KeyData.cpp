#include "app/KeyData.h"

#include "base/AppConfig.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

CKeyData::CKeyData()
{
    std::array<uint32_t, 4> parts{};
    if (!ParseKey(CAppConfig::Get(CAppConfig::KEY_TEXTURE), parts)) {
        eng::log("Texture key missing or malformed");
        return;
    }
    InstallKey(parts);
}

bool CKeyData::ParseKey(const std::string& strHex, std::array<uint32_t, 4>& parts)
{
    if (strHex.size() != 32) return false;
    std::array<uint32_t, 4> parsed{};
    for (size_t i = 0; i < strHex.size(); ++i) {
        const char c = strHex[i];
        uint32_t nDigit = 0;
        if (c >= '0' && c <= '9') nDigit = c - '0';
        else if (c >= 'a' && c <= 'f') nDigit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') nDigit = c - 'A' + 10;
        else return false;
        // Each digit moves its word up by 4 bits, so within one group of eight "0000001f" ends as
        // 1 * 16 + 15 = 31.
        parsed[i / 8] = (parsed[i / 8] << 4) | nDigit;
    }
    parts = parsed;
    return true;
}

void CKeyData::InstallKey(const std::array<uint32_t, 4>& parts)
{
    for (int i = 0; i < 4; ++i) eng::context().textures().setArchiveKeyPart(i, parts[i]);
}
