// Fuzzes the save-file load path. The first byte picks what the rest is:
//   even: a whole data1.bin (MAC check first, so this mostly exercises rejection);
//   odd:  the compressed part only; the fuzzer signs it with the built-in key, so inflating,
//         the length-prefixed string and the property-list parser all see arbitrary input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/platform/ContextSetup.h"
#include "StorageTestSupport.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "storage/CommonUserData.h"
#include "storage/HmacSha256.h"
#include "storage/SaveKey.h"

namespace {

const std::string& WritableDirectory()
{
    static const CScratchDirectory* directory = [] {
        eng::setLogSink([](const std::string&) {});
        return new CScratchDirectory;
    }();
    static const std::string path = directory->Path();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const eng::ScopedContext engine;  // one context for every input of the run
    if (size == 0) return 0;
    eng::context().files().setWritablePath(WritableDirectory());
    std::vector<unsigned char> file(data + 1, data + size);
    if (data[0] & 1) {
        CHmacSha256 hmac;
        const CSaveKey key;
        hmac.Begin(key.Data(), CSaveKey::KEY_SIZE);
        hmac.Update(file.data(), static_cast<unsigned int>(file.size()));
        unsigned char mac[CHmacSha256::MAC_SIZE];
        hmac.End(mac);
        file.insert(file.end(), mac, mac + sizeof mac);
    }
    WriteFileBytes(WritableDirectory() + CCommonUserData::SAVE_FILE_NAME, file);
    CCommonUserData loaded;
    loaded.LoadData();
    if (loaded.GetPlayerName().empty()) __builtin_trap();
    return 0;
}
