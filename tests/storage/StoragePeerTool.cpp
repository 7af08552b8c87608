// The game's side of the Python peer tests: writes and verifies hash-checked files, and saves and
// loads data1.bin through CCommonUserData.
//   storage_peer_tool hash-write DIR KEYHEX N...   plain_N.bin, zip_N.bin for each size N; SHA-256 lines
//   storage_peer_tool hash-verify DIR KEYHEX N...  the N.bin / N.zbin / N.bad the peer wrote, at the read
//                                                  sizes where the stored hash meets a read boundary
//   storage_peer_tool save DIR KEYHEX           a known dictionary as DIR/data1.bin
//   storage_peer_tool load DIR KEYHEX           prints the loaded dictionary, one "key type value" line each
//   storage_peer_tool guest DIR                 prints the guest name of a fresh install
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/ContextSetup.h"
#include "StorageTestSupport.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "storage/BinaryStream.h"
#include "storage/CommonUserData.h"
#include "storage/HmacSha256.h"
#include "storage/InputHashCheckFileStream.h"
#include "storage/InputHashCheckZipFileStream.h"
#include "storage/OutputHashCheckZipFileStreamT.h"
#include "storage/SaveKey.h"
#include "storage/Sha256.h"

namespace {

// The read sizes worth checking for an n-byte payload: the smallest and a large one, one either side
// of a SHA-256 block, and those where a read ends at the stored hash, inside it or takes the whole file.
std::vector<unsigned int> ChunkSizes(unsigned int n)
{
    std::vector<unsigned int> chunks{33, 63, 64, 65, 300};
    const unsigned int file = n + 32;
    for (unsigned int chunk : {n - 1, n, n + 1, file - 1, file, file + 1})
        if (chunk >= 33 && chunk <= 300 && std::find(chunks.begin(), chunks.end(), chunk) == chunks.end())
            chunks.push_back(chunk);
    return chunks;
}

int HashWrite(const std::string& dir, const CSaveKey& key, const std::vector<unsigned int>& sizes)
{
    for (unsigned int n : sizes) {
        const std::vector<unsigned char> payload = PatternBytes(n, n);
        COutputHashCheckFileStreamT<CHmacSha256> plain;
        const std::string plainPath = dir + "/plain_" + std::to_string(n) + ".bin";
        if (!plain.Open(plainPath.c_str(), key.Data(), CSaveKey::KEY_SIZE)) return 1;
        // Odd-sized writes, so that the keyed hash sees many splits.
        for (unsigned int done = 0; done < n;) {
            const unsigned int piece = std::min(n - done, 1 + (done * 7 + n) % 97);
            if (plain.Write(payload.data() + done, piece) != piece) return 1;
            done += piece;
        }
        if (!plain.AppendMac()) return 1;
        plain.Close();

        COutputHashCheckZipFileStreamT<CHmacSha256> zip;
        const std::string zipPath = dir + "/zip_" + std::to_string(n) + ".bin";
        if (!zip.Open(zipPath.c_str(), 256, ZIP_COMPRESS_LEVEL_DEFAULT, key.Data(), CSaveKey::KEY_SIZE))
            return 1;
        if (n > 0 && zip.Write(payload.data(), n) != n) return 1;
        zip.Close();

        CSha256 sha;
        sha.Begin();
        sha.Update(payload.data(), n);
        unsigned char digest[32];
        sha.End(digest);
        std::printf("sha %u %s\n", n, ToHex(digest, 32).c_str());
    }
    return 0;
}

// Reads everything the verified stream lets through.
std::vector<unsigned char> Drain(IInputStream& in)
{
    std::vector<unsigned char> bytes;
    unsigned char chunk[77];
    unsigned int got;
    while ((got = in.Read(chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    return bytes;
}

int HashVerify(const std::string& dir, const CSaveKey& key, const std::vector<unsigned int>& sizes)
{
    eng::setLogSink([](const std::string&) {});  // every rejected file logs; the verdicts are checked here
    int failures = 0;
    auto fail = [&failures](const std::string& what, unsigned int n, unsigned int chunk) {
        if (++failures <= 20) std::printf("FAIL %s n=%u chunk=%u\n", what.c_str(), n, chunk);
    };
    for (unsigned int n : sizes) {
        const std::vector<unsigned char> payload = PatternBytes(n, n);
        const std::string base = dir + "/" + std::to_string(n);
        const std::vector<unsigned char> plainFile = ReadFileBytes(base + ".bin");
        for (unsigned int chunk : ChunkSizes(n)) {
            unsigned char stored[32];
            SHashCheckInfo info {chunk, key.Data(), CSaveKey::KEY_SIZE, stored};
            CInputHashCheckFileStream plain;
            const bool plainOk = plain.Open((base + ".bin").c_str(), info);
            if (plainOk != (n > 0)) fail("plain verdict", n, chunk);
            if (plainOk && Drain(plain) != payload) fail("plain payload", n, chunk);
            if (n > 0 && !std::equal(stored, stored + 32, plainFile.end() - 32)) fail("stored mac", n, chunk);

            CInputHashCheckFileStream bad;
            if (bad.Open((base + ".bad").c_str(), info)) fail("bad accepted", n, chunk);

            CInputHashCheckZipFileStream zip;
            info.m_pStoredMac = nullptr;
            if (!zip.Open((base + ".zbin").c_str(), info)) {
                fail("zip verdict", n, chunk);
                continue;
            }
            std::vector<unsigned char> inflated(n + 1);
            if (zip.Read(inflated.data(), n + 1) != n ||
                !std::equal(payload.begin(), payload.end(), inflated.begin()))
                fail("zip payload", n, chunk);
        }
    }
    std::printf("%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}

int Save(const CSaveKey&, const std::string& keyHex)
{
    CCommonUserData data;
    if (!data.SetSaveKey(keyHex)) return 1;
    data.SetBestScore(K_GAME_MODE_MINIGAME, 120);
    data.SetBestScore(static_cast<K_GAME_MODE>(1), -7);
    data.SetPlayerName("Zoë <&> \"✓\"");
    data.SetSettingSFX(0);
    data.m_mapData["TotalPlayGlobal"] = 2147483647;
    data.m_mapData["GameCenterSignedIn"] = true;
    data.m_mapData["ParseGameScoreObjectId"] = "a1B2c3";
    data.SaveData();
    return 0;
}

std::string Describe(const eng::Value& value)
{
    switch (value.type()) {
    case eng::Value::Type::Bool: return value.asBool() ? "bool true" : "bool false";
    case eng::Value::Type::Int: return "int " + std::to_string(value.asInt());
    case eng::Value::Type::String: return "string " + value.asString();
    default: return "other";
    }
}

int Load(const std::string& keyHex)
{
    CCommonUserData data;
    if (!data.SetSaveKey(keyHex)) return 1;
    data.LoadData();
    for (const auto& [key, value] : data.m_mapData)
        std::printf("%s %s\n", key.c_str(), Describe(value).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const eng::ScopedContext engine;
    if (argc < 3) return 2;
    const std::string command = argv[1], dir = argv[2];
    eng::context().files().setWritablePath(dir);
    if (command == "guest") {
        std::printf("%s\n", CCommonUserData().GetPlayerName().c_str());
        return 0;
    }
    if (argc < 4) return 2;
    CSaveKey key;
    if (!key.SetFromHex(argv[3])) return 2;
    std::vector<unsigned int> sizes;
    for (int i = 4; i < argc; ++i) sizes.push_back(static_cast<unsigned int>(std::stoul(argv[i])));
    if (command == "hash-write") return HashWrite(dir, key, sizes);
    if (command == "hash-verify") return HashVerify(dir, key, sizes);
    if (command == "save") return Save(key, argv[3]);
    if (command == "load") return Load(argv[3]);
    return 2;
}
