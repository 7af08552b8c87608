// Fuzzes the cross-promotion's catalogue reader on the cached catalogue file, as a download leaves
// it: every entry it keeps names its image file safely.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/AppData.h"
#include "base/GameContext.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/ContextSetup.h"
#include "services/CrossPromotion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const eng::ScopedContext engine;  // one engine and game object for every input of the run
    static CGameContext game;
    static CAppData* appData = [] {
        eng::setLogSink([](const std::string&) {});
        CAppData* created = game.m_cAppData.GetOrMake();
        created->m_strCachePath =
            (std::filesystem::temp_directory_path() / ("wp_fuzz_catalogue_" + std::to_string(::getpid()))).string() +
            "/";
        std::filesystem::create_directories(created->m_strCachePath + CCrossPromotion::PROMO_FOLDER);
        return created;
    }();
    const std::string path = appData->m_strCachePath + CCrossPromotion::CATALOGUE_FILE;
    if (!eng::context().files().writeBytes(path, data, size))
        __builtin_trap();
    bool found = false;
    for (const SPromoEntry& entry : CCrossPromotion::ReadCatalogue(found))
        if (!CCrossPromotion::IsSafeFileName(entry.strPackageId))
            __builtin_trap();
    if (!found)
        __builtin_trap();
    return 0;
}
