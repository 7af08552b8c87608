// savetool: prints a save file (data1.bin) as property-list text after verifying its MAC, or
// writes one from property-list text, or re-plays the replay of its best score. For support and
// debugging.
//
//   savetool [--key HEX64 | --config config.plist] print data1.bin
//   savetool [--key HEX64 | --config config.plist] write text.plist data1.bin   ("-" reads stdin)
//   savetool [--key HEX64 | --config config.plist] replay data1.bin
//
// replay prints the verifier's answer, as the score server gets it, for the saved best score and
// its replay ("BestReplay"): exit status 0 when it re-plays to that score, 1 when not.
//
// The key: --key, else the environment variable WOBBLEPARADE_SaveKey (unless empty), else "SaveKey" of the
// --config file, else the built-in key. The key is never printed.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/AppConfig.h"
#include "engine/platform/ContextSetup.h"
#include "engine/io/Files.h"
#include "game/model/ReplayVerifier.h"
#include "storage/CommonUserData.h"
#include "storage/SaveFile.h"
#include "storage/SaveKey.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: savetool [--key HEX64 | --config config.plist] print data1.bin\n"
                 "       savetool [--key HEX64 | --config config.plist] write text.plist|- data1.bin\n"
                 "       savetool [--key HEX64 | --config config.plist] replay data1.bin\n");
    return 2;
}

bool ReadAll(const std::string& path, std::string& text)
{
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    return eng::context().files().readText(path, text);
}

// Picks the key source in order of precedence; false when the chosen value is malformed.
bool ResolveKey(const std::string& keyOption, const std::string& configPath, CSaveKey& key)
{
    std::string hex = keyOption.empty() ? CAppConfig::Override(CAppConfig::KEY_SAVE) : keyOption;
    if (hex.empty() && !configPath.empty()) {
        const eng::ValueDict config = eng::context().files().readPlist(configPath);
        const auto found = config.find("SaveKey");
        if (found == config.end()) {
            std::fprintf(stderr, "savetool: %s has no SaveKey\n", configPath.c_str());
            return false;
        }
        hex = found->second.asString();
    }
    if (hex.empty() || key.SetFromHex(hex)) return true;
    std::fprintf(stderr, "savetool: the save key must be 64 hexadecimal digits\n");
    return false;
}

bool ReadSave(const std::string& savePath, const CSaveKey& key, std::string& text)
{
    if (CSaveFile::Read(savePath, key, text))
        return true;
    std::fprintf(stderr, "savetool: %s is missing, damaged or written under another key\n", savePath.c_str());
    return false;
}

int Print(const std::string& savePath, const CSaveKey& key)
{
    std::string text;
    if (!ReadSave(savePath, key, text))
        return 1;
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int Replay(const std::string& savePath, const CSaveKey& key)
{
    std::string text;
    if (!ReadSave(savePath, key, text))
        return 1;
    CCommonUserData data;
    data.m_mapData = eng::Files::plistFromString(text);
    const nlohmann::json replay = nlohmann::json::parse(data.GetBestReplay(), nullptr, false);
    if (!replay.is_object()) {
        std::fprintf(stderr, "savetool: %s holds no replay of its best score\n", savePath.c_str());
        return 1;
    }
    const nlohmann::json request = {{"score", data.GetBestScore(K_GAME_MODE_MINIGAME)}, {"replay", replay}};
    std::string reply;
    const CReplayVerifier::EVerdict verdict = CReplayVerifier::VerifyRequest(request.dump(), reply);
    std::printf("%s\n", reply.c_str());
    return verdict == CReplayVerifier::VERDICT_ACCEPTED ? 0 : 1;
}

int Write(const std::string& textPath, const std::string& savePath, const CSaveKey& key)
{
    std::string text;
    if (!ReadAll(textPath, text)) {
        std::fprintf(stderr, "savetool: cannot read %s\n", textPath.c_str());
        return 1;
    }
    const eng::ValueDict dictionary = eng::Files::plistFromString(text);
    if (dictionary.empty()) {
        std::fprintf(stderr, "savetool: %s is not a property list with a dictionary\n", textPath.c_str());
        return 1;
    }
    // Stored as the game itself writes it, so that the game reads back exactly these values.
    if (!CSaveFile::Write(savePath, key, eng::Files::plistToString(dictionary))) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const eng::ScopedContext engine;
    std::string keyOption, configPath;
    int index = 1;
    for (; index + 1 < argc && argv[index][0] == '-' && argv[index][1] == '-'; index += 2) {
        const std::string option = argv[index];
        if (option == "--key")
            keyOption = argv[index + 1];
        else if (option == "--config")
            configPath = argv[index + 1];
        else
            return Usage();
    }
    CSaveKey key;
    if (!ResolveKey(keyOption, configPath, key)) return 2;
    const int remaining = argc - index;
    if (remaining == 2 && std::string(argv[index]) == "print") return Print(argv[index + 1], key);
    if (remaining == 2 && std::string(argv[index]) == "replay")
        return Replay(argv[index + 1], key);
    if (remaining == 3 && std::string(argv[index]) == "write")
        return Write(argv[index + 1], argv[index + 2], key);
    return Usage();
}
