// Fuzzes texture archives as the game loads them: the shipped configuration's key, installed by
// CKeyData, and the texture cache's own read and decode. The corpus is encrypted under that key,
// so a mutation reaches the inflater and the PVR reader (counter mode keeps a flipped byte a
// flipped byte).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/KeyData.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/ContextSetup.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const eng::ScopedContext engine;  // one context for every input of the run
    static const std::string path = [] {
        eng::setLogSink([](const std::string&) {});
        eng::context().files().setResourceRoot(WP_ASSET_DIR);
        static const CKeyData key;
        return (std::filesystem::temp_directory_path() / ("wp_fuzz_archive_" + std::to_string(::getpid()) + ".pvr.ccz"))
            .string();
    }();
    if (!eng::context().files().writeBytes(path, data, size))
        __builtin_trap();
    eng::TextureCache& textures = eng::context().textures();
    if (eng::Texture* texture = textures.addImage(path))
        textures.removeTexture(texture);
    std::remove(path.c_str());
    return 0;
}
