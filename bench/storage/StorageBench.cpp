// Storage benchmarks: SHA-256 throughput (the block function CSha256 picks, and the portable one),
// and saving and loading a realistic save dictionary through data1.bin.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "storage/CommonUserData.h"
#include "storage/Sha256.h"
#include "storage/Sha256Compress.h"

namespace {

// 64 MiB, a multiple of the 64-byte block, so the portable benchmark covers the input with exactly
// 1048576 blocks and no remainder.
constexpr unsigned int kHashedBytes = 64u << 20;

const std::vector<unsigned char>& HashInput()
{
    // Generated on the first call and then shared. Both benchmarks fetch it before their loops, so
    // generation is never timed.
    static const std::vector<unsigned char> input = [] {
        std::vector<unsigned char> bytes(kHashedBytes);
        uint32_t x = 2463534242u;
        for (unsigned char& b : bytes) {
            // A xorshift generator: the fixed seed gives the same bytes on each run, and it must
            // not be zero, because zero would only produce zeros.
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            b = static_cast<unsigned char>(x);
        }
        return bytes;
    }();
    return input;
}

void BM_Sha256(benchmark::State& state)
{
    const std::vector<unsigned char>& input = HashInput();
    unsigned char digest[32];
    // Covers the whole hash, including the final padding in End.
    for (auto _ : state) {
        CSha256 sha;
        sha.Begin();
        sha.Update(input.data(), kHashedBytes);
        sha.End(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kHashedBytes);
    // Shows which block function this machine used, without which the throughput figures of two
    // machines cannot be compared.
    state.SetLabel(Sha256CompressAccelerated() ? "CPU SHA instructions" : "portable");
}
BENCHMARK(BM_Sha256)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Sha256Portable(benchmark::State& state)
{
    const std::vector<unsigned char>& input = HashInput();
    for (auto _ : state) {
        // Reset in each iteration, as the block function updates the state in place.
        uint32_t words[8] = {
            0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
        Sha256CompressPortable(words, input.data(), kHashedBytes / 64);
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kHashedBytes);
}
BENCHMARK(BM_Sha256Portable)->Unit(benchmark::kMillisecond)->MinTime(2);

// A save file as a player has it after some weeks: every key of the game set.
class SaveFixture : public benchmark::Fixture {
public:
    // Runs before each run of a benchmark, outside its timed loop.
    void SetUp(const benchmark::State&) override
    {
        // Discards log messages, so that writing them does not count in the timings.
        eng::setLogSink([](const std::string&) {});
        std::string pattern = (std::filesystem::temp_directory_path() / "wp-bench-XXXXXX").string();
        // Replaces the X characters in place, hence the writable buffer.
        m_strDir = ::mkdtemp(pattern.data());
        // Must precede SaveData, so that the save goes into the temporary folder.
        eng::context().files().setWritablePath(m_strDir);
        m_cData.SetBestScore(K_GAME_MODE_MINIGAME, 87);
        m_cData.SetBestScore(static_cast<K_GAME_MODE>(1), 12);
        m_cData.SetPlayerName("Guest_483920");
        for (int i = 0; i < 412; ++i) m_cData.IncreaseTotalPlayGlobal();
        m_cData.m_mapData["ParseGameScoreObjectId"] = "Xk29aBcD01";
        m_cData.m_mapData["GameCenterSignedIn"] = true;
        m_cData.m_mapData["ViralRated"] = true;
        // Leaves a file on disk for the LoadData benchmark to read.
        m_cData.SaveData();
    }
    void TearDown(const benchmark::State&) override
    {
        // Deletes the folder with the save in it; the next SetUp makes a new one.
        std::filesystem::remove_all(m_strDir);
        eng::setLogSink(nullptr);
    }

protected:
    std::string m_strDir;
    CCommonUserData m_cData;
};

BENCHMARK_DEFINE_F(SaveFixture, SaveData)(benchmark::State& state)
{
    for (auto _ : state) m_cData.SaveData();
}
BENCHMARK_REGISTER_F(SaveFixture, SaveData)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(SaveFixture, LoadData)(benchmark::State& state)
{
    for (auto _ : state) {
        // A new object each time, so nothing loaded earlier carries over; its construction and
        // destruction are timed too.
        CCommonUserData loaded;
        loaded.LoadData();
        benchmark::DoNotOptimize(loaded.m_mapData);
    }
}
BENCHMARK_REGISTER_F(SaveFixture, LoadData)->Unit(benchmark::kMicrosecond);

}  // namespace
