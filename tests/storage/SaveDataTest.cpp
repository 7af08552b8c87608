// CCommonUserData: defaults, accessors, data1.bin round trips, damaged files and failed saves.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/io/Files.h"
#include "services/GameCenterX.h"
#include "services/ParseX.h"
#include "services/ViralX.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"

using testing::MatchesRegex;

namespace {
// While armed, the C library's fwrite refuses its n-th call (counted from arming).
int g_nRefusedWriteCall = 0;
// Goes up only while a refusal is armed, and the wrapper does not reset it. A test sets it to 0
// before arming, or the n-th call would be counted from an earlier run.
int g_nWriteCalls = 0;
}  // namespace

// Being defined in the test program, this takes the place of the C library's function for the
// storage code linked with it, so a failing write can be staged without a hook in that code.
extern "C" size_t fwrite(const void* data, size_t size, size_t count, FILE* file)
{
    using Fwrite = size_t (*)(const void*, size_t, size_t, FILE*);
    // RTLD_NEXT finds the next definition after this one in the search order; an ordinary lookup
    // could return this wrapper and recurse without end. The static limits the lookup to the first
    // call.
    static const auto real = reinterpret_cast<Fwrite>(dlsym(RTLD_NEXT, "fwrite"));
    // The left side is tested first, so nothing is counted while unarmed. With n = 2, call 1
    // passes, call 2 reports 0 items without touching the file, and call 3 passes because the
    // count has moved beyond n.
    if (g_nRefusedWriteCall > 0 && ++g_nWriteCalls == g_nRefusedWriteCall) return 0;
    return real(data, size, count, file);
}

namespace {
// What every fsync call synced, by path, while recording.
bool g_bRecordSyncs = false;
std::vector<std::string> g_vecSynced;
}  // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (g_bRecordSyncs) {
        std::error_code error;
        // On Linux this link names the file behind the descriptor. It is read at the time of the
        // call, so a temporary file is recorded under its temporary name even if it is renamed
        // afterwards. The error argument keeps a failed lookup from throwing.
        g_vecSynced.push_back(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string());
    }
    return real(fd);
}

namespace {

constexpr K_GAME_MODE kModeOne = static_cast<K_GAME_MODE>(1);
// Has 64 hexadecimal digits, the length SetSaveKey accepts. The malformed keys are built from it
// by spoiling the last digit or adding two more.
constexpr const char* kOtherKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

class SaveDataTest : public testing::Test {
protected:
    void SetUp() override { eng::context().files().setWritablePath(m_cDir.Path()); }

    std::string SavePath() const { return m_cDir.Path("data1.bin"); }

    // A dictionary with every kind of value, saved.
    void SaveKnownData(CCommonUserData& data)
    {
        data.SetBestScore(K_GAME_MODE_MINIGAME, 120);
        data.SetBestScore(kModeOne, 35);
        data.SetPlayerName("Alice");
        data.SetSettingSFX(0);
        data.IncreaseTotalPlayGlobal();
        CScoreTableClient(data).onGameCenterSignIn(false);  // stores true and saves
    }

    void ExpectDefaults(const CCommonUserData& data)
    {
        EXPECT_THAT(data.GetPlayerName(), MatchesRegex("Guest_[0-9]{6}"));
        EXPECT_EQ(data.GetSettingBGM(), 1);
        EXPECT_EQ(data.GetSettingSFX(), 1);
        EXPECT_FALSE(data.IsGameCenterSignedIn());
        // Read through at(), which throws when the key is absent, so this checks that the default
        // entry exists as well as its value.
        EXPECT_FALSE(data.m_mapData.at("ViralRated").asBool());
        EXPECT_FALSE(data.m_mapData.at("ViralLiked").asBool());
        EXPECT_EQ(data.GetBestScore(K_GAME_MODE_MINIGAME), 0);
        EXPECT_EQ(data.GetBestScore(kModeOne), 0);
        EXPECT_EQ(data.GetTotalPlayGlobal(), 0);
        EXPECT_EQ(data.GetParseGameScoreObjectId(), "");
    }

    // Names of the files in the save folder, sorted.
    std::vector<std::string> FilesInSaveFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_cDir.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no fixed order; sorting lets tests compare the
        // result with an exact list and so notice a temporary file left behind.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Deleted with the fixture, while the engine context still holds its path. That is why SetUp
    // has to set the path anew for every test.
    CScratchDirectory m_cDir;
};

TEST_F(SaveDataTest, FreshInstallHasTheDefaults)
{
    CCommonUserData data;
    data.LoadData();
    ExpectDefaults(data);
    EXPECT_EQ(data.m_mapData.size(), 7u);
    EXPECT_EQ(data.m_mapData.at("ParseUserObjectId").type(), eng::Value::Type::String);
    // Loading only fills memory: with no file present it must not create one.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveDataTest, BestScoresExistForModesZeroAndOneOnly)
{
    CCommonUserData data;
    data.SetBestScore(K_GAME_MODE_MINIGAME, 120);
    EXPECT_EQ(data.m_mapData.at("GameScore01").asInt(), 120);
    EXPECT_EQ(data.GetBestScore(kModeOne), 0);
    EXPECT_EQ(data.m_mapData.count("GameScore02"), 0u);
    // A copy of the whole dictionary shows that setting a score for a mode without a slot adds no
    // key and alters no other entry; reading that mode then gives 0.
    const eng::ValueDict before = data.m_mapData;
    data.SetBestScore(K_GAME_MODE_TITLE, 5);
    EXPECT_EQ(data.m_mapData, before);
    EXPECT_EQ(data.GetBestScore(K_GAME_MODE_TITLE), 0);
}

TEST_F(SaveDataTest, SavedDataReloadsWithTheSameKeysTypesAndValues)
{
    CCommonUserData saved;
    SaveKnownData(saved);
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_EQ(loaded.m_mapData, saved.m_mapData);
    // Types are checked key by key, so that a value coming back as another type, such as an int
    // read as a string, fails with the name of its key.
    for (const auto& [key, value] : saved.m_mapData)
        EXPECT_EQ(loaded.m_mapData.at(key).type(), value.type()) << key;
    EXPECT_EQ(loaded.GetPlayerName(), "Alice");
    EXPECT_EQ(loaded.GetBestScore(kModeOne), 35);
    EXPECT_TRUE(loaded.IsGameCenterSignedIn());
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
}

TEST_F(SaveDataTest, EstablishListensToTheThreeBridges)
{
    CCommonUserData data;
    CScoreTableClient client(data);
    client.Establish();
    EXPECT_EQ(GameCenterX::sharedGameCenterX()->m_pDelegate, &client);
    EXPECT_EQ(ParseX::sharedParseX()->m_pDelegate, &client);
    EXPECT_EQ(ViralX::sharedViralX()->m_pDelegate, &client);
}

TEST_F(SaveDataTest, ListenerNotificationsAreSaved)
{
    CCommonUserData data;
    CScoreTableClient client(data);
    client.onViralRated();
    client.onViralLiked();
    client.parseGameScoreSetObjectId("abc");
    client.onGameCenterSignIn(false);
    client.onGameCenterSignOut(true);
    client.parseFetchRankingSetBegin();
    client.parseFetchRankingSetData("id1", "Bob", 30);
    client.parseFetchRankingSetData("id2", "Eve", 20);
    ASSERT_EQ(data.m_vecLeaderboard.size(), 2u);
    EXPECT_EQ(data.m_vecLeaderboard[1].m_strPlayerName, "Eve");
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_TRUE(loaded.m_mapData.at("ViralRated").asBool());
    EXPECT_TRUE(loaded.m_mapData.at("ViralLiked").asBool());
    EXPECT_FALSE(loaded.IsGameCenterSignedIn());
    EXPECT_EQ(loaded.GetParseGameScoreObjectId(), "abc");
    EXPECT_TRUE(loaded.m_vecLeaderboard.empty());
}

TEST_F(SaveDataTest, PlayerNameReachesTheFileOnlyWithTheNextSave)
{
    CCommonUserData first;
    first.SetPlayerName("Before");
    first.SaveData();
    first.SetPlayerName("After");
    CCommonUserData restarted;
    restarted.LoadData();
    EXPECT_EQ(restarted.GetPlayerName(), "Before");
}

TEST_F(SaveDataTest, EmptyPlayerNameGetsAGuestNameAtLoad)
{
    CCommonUserData data;
    data.SetPlayerName("");
    data.SaveData();
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_THAT(loaded.GetPlayerName(), MatchesRegex("Guest_[0-9]{6}"));
}

TEST_F(SaveDataTest, SeededGuestNamesRepeat)
{
    CCommonUserData::SeedGuestNames(42);
    CCommonUserData first;
    // The generator is shared by all objects and the name is drawn in the constructor. Without
    // this second seeding, the second object would take the next draw instead of repeating the
    // first.
    CCommonUserData::SeedGuestNames(42);
    CCommonUserData second;
    EXPECT_EQ(first.GetPlayerName(), second.GetPlayerName());
}

TEST_F(SaveDataTest, FileUnderAnotherKeyLoadsAsDefaults)
{
    CCommonUserData saved;
    SaveKnownData(saved);
    CCommonUserData other;
    ASSERT_TRUE(other.SetSaveKey(kOtherKey));
    CLogCapture log;
    other.LoadData();
    ExpectDefaults(other);
    EXPECT_THAT(log.m_vecLines, testing::Contains("Failed to check hash value for " + SavePath()));
}

TEST_F(SaveDataTest, MalformedSaveKeysAreRefusedAndNeverLogged)
{
    CCommonUserData data;
    // Right length but one character that is not a hexadecimal digit; the next key has only valid
    // digits but is 66 long. Both start with the same 16 characters, so one search of the log
    // covers both.
    const std::string almost = std::string(kOtherKey).substr(0, 63) + "g";
    CLogCapture log;
    EXPECT_FALSE(data.SetSaveKey(almost));
    EXPECT_FALSE(data.SetSaveKey(std::string(kOtherKey) + "00"));
    for (const std::string& line : log.m_vecLines)
        EXPECT_EQ(line.find(almost.substr(0, 16)), std::string::npos);
    ASSERT_TRUE(data.SetSaveKey(kOtherKey));
    ASSERT_TRUE(data.SetSaveKey(""));  // not configured: the built-in key
    // A file the built-in key wrote loads with the built-in key.
    SaveKnownData(data);
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_EQ(loaded.GetPlayerName(), "Alice");
}

// Every truncation and every single-bit flip of a valid file: defaults and a fresh guest name.
TEST_F(SaveDataTest, DamagedFilesLoadAsDefaults)
{
    CCommonUserData saved;
    SaveKnownData(saved);
    const std::vector<unsigned char> valid = ReadFileBytes(SavePath());
    // ReadFileBytes returns nothing for a file it cannot open, and both loops below would then
    // build no cases and let the test pass.
    ASSERT_GT(valid.size(), 64u);
    std::vector<std::vector<unsigned char>> damaged;
    for (size_t length = 0; length < valid.size(); ++length)
        damaged.emplace_back(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
    // Bit 19, for example, is bit 3 of byte 2, so that byte is changed with the mask 8. A 300-byte
    // file gives 300 truncations, from 0 to 299 bytes, and 2400 flips.
    for (size_t bit = 0; bit < valid.size() * 8; ++bit) {
        damaged.push_back(valid);
        damaged.back()[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    }
    CLogCapture log;
    for (size_t i = 0; i < damaged.size(); ++i) {
        std::filesystem::remove(SavePath());  // a fresh file each time: a truncated one is flushed at close
        WriteFileBytes(SavePath(), damaged[i]);
        CCommonUserData loaded;
        // A name already in memory must not survive a failed load; without it, a load that simply
        // returned early would look like one that restored the defaults.
        loaded.SetPlayerName("Stale");
        loaded.LoadData();
        // A case number below the valid file's size is the truncated length; above that, subtract
        // the size to get the flipped bit. With 300 bytes, case 319 is bit 19.
        ASSERT_THAT(loaded.GetPlayerName(), MatchesRegex("Guest_[0-9]{6}")) << "case " << i;
        ASSERT_EQ(loaded.m_mapData.size(), 7u) << "case " << i;
        ASSERT_EQ(loaded.GetBestScore(K_GAME_MODE_MINIGAME), 0) << "case " << i;
    }
}

// Starts each test with the disk and memory in disagreement: the file holds Alice with 120, the
// object a longer name with 500. A save that fails must leave both sides as they were.
class FailedSaveTest : public SaveDataTest {
protected:
    void SetUp() override
    {
        // Must come first, since it points the engine at the scratch folder where the next line
        // saves.
        SaveDataTest::SetUp();
        SaveKnownData(m_cData);
        m_vecPrevious = ReadFileBytes(SavePath());
        m_cData.SetBestScore(K_GAME_MODE_MINIGAME, 500);
        m_cData.SetPlayerName("A much longer player name that makes the new file larger");
        m_mapInMemory = m_cData.m_mapData;
    }

    void ExpectPreviousFileIntact()
    {
        // Memory is compared first, then the bytes on disk, then what a real load makes of them.
        // The writable path and any write limit must be back to normal before this is called.
        EXPECT_EQ(m_cData.m_mapData, m_mapInMemory);
        EXPECT_EQ(ReadFileBytes(SavePath()), m_vecPrevious);
        CCommonUserData loaded;
        loaded.LoadData();
        EXPECT_EQ(loaded.GetPlayerName(), "Alice");
        EXPECT_EQ(loaded.GetBestScore(K_GAME_MODE_MINIGAME), 120);
    }

    CCommonUserData m_cData;
    std::vector<unsigned char> m_vecPrevious;
    eng::ValueDict m_mapInMemory;
};

// The file stream refuses its k-th write, for every k a save makes.
TEST_F(FailedSaveTest, RefusedWriteAtAnyPointKeepsThePreviousFile)
{
    g_nWriteCalls = 0;
    // Arms the counter without reaching a refusal, so one successful save shows how many writes it
    // makes. That save replaces the file, which is why the previous bytes are put back afterwards.
    g_nRefusedWriteCall = INT_MAX;
    CCommonUserData probe;
    probe.m_mapData = m_mapInMemory;
    probe.SaveData();
    const int writesPerSave = g_nWriteCalls;
    g_nRefusedWriteCall = 0;
    WriteFileBytes(SavePath(), m_vecPrevious);
    ASSERT_GE(writesPerSave, 2);

    CLogCapture log;
    for (int k = 1; k <= writesPerSave; ++k) {
        // Reset for each round, so that k counts from the first write of this save. The wrapper is
        // disarmed straight after it, before other code can be counted or refused.
        g_nWriteCalls = 0;
        g_nRefusedWriteCall = k;
        m_cData.SaveData();
        g_nRefusedWriteCall = 0;
        ASSERT_EQ(ReadFileBytes(SavePath()), m_vecPrevious) << "write " << k << " refused";
        ASSERT_EQ(log.m_vecLines.back(), "[CSaveFile] Failed to save: " + SavePath());
    }
    ExpectPreviousFileIntact();
}

// The file system refuses the write at every byte of the new file (a full disk).
TEST_F(FailedSaveTest, WriteCutOffAtAnyByteKeepsThePreviousFile)
{
    CCommonUserData probe;
    probe.m_mapData = m_mapInMemory;
    probe.SaveData();
    const size_t newSize = ReadFileBytes(SavePath()).size();
    WriteFileBytes(SavePath(), m_vecPrevious);

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit original {};
    getrlimit(RLIMIT_FSIZE, &original);
    CLogCapture log;
    for (size_t limit = 0; limit < newSize; ++limit) {
        rlimit cut = original;
        cut.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &cut);
        log.m_vecLines.clear();
        m_cData.SaveData();
        setrlimit(RLIMIT_FSIZE, &original);
        ASSERT_EQ(ReadFileBytes(SavePath()), m_vecPrevious) << "cut at " << limit;
        // No temporary is left; the previous save beside it is the probe's.
        ASSERT_EQ(FilesInSaveFolder(), (std::vector<std::string>{"data1.bin", "data1.bin.bak"})) << "cut at " << limit;
        // Reported as the failed write it is, not as a short file found on reading back.
        ASSERT_THAT(log.m_vecLines,
            testing::ElementsAre(MatchesRegex(R"(\[CSaveFile\] Failed to write .*data1\.bin\.tmp.*: File too large)"),
                "[CSaveFile] Failed to save: " + SavePath()))
            << "cut at " << limit;
    }
    std::signal(SIGXFSZ, previousHandler);
    ExpectPreviousFileIntact();
}

TEST_F(FailedSaveTest, UnwritableLocationKeepsThePreviousFile)
{
    eng::context().files().setWritablePath(SavePath() + "/");  // below a file: nothing can be made there
    CLogCapture log;
    m_cData.SaveData();
    // The check below loads through the engine's path, so it has to name the real folder again.
    eng::context().files().setWritablePath(m_cDir.Path());
    EXPECT_THAT(log.m_vecLines,
        testing::ElementsAre("[CSaveFile] Failed to create a temporary file for " + SavePath() +
                "/data1.bin: Not a directory",
            "[CSaveFile] Failed to save: " + SavePath() + "/data1.bin"));
    ExpectPreviousFileIntact();
}

TEST_F(FailedSaveTest, ReadOnlyDirectoryKeepsThePreviousFile)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    // Without write permission on the folder, files in it can still be listed and read, but none
    // can be created, renamed or removed.
    std::filesystem::permissions(
        m_cDir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    CLogCapture log;
    m_cData.SaveData();
    std::filesystem::permissions(m_cDir.Path(), std::filesystem::perms::owner_all);
    EXPECT_THAT(log.m_vecLines, testing::Contains("[CSaveFile] Failed to save: " + SavePath()));
    ExpectPreviousFileIntact();
}

// Another writer's temporary file beside the save (a second game on the same folder, mid-save)
// is not touched: each save writes a temporary of its own.
TEST_F(SaveDataTest, SavesNeverShareATemporaryFile)
{
    const std::vector<unsigned char> other {'o', 't', 'h', 'e', 'r'};
    WriteFileBytes(SavePath() + ".tmp", other);
    CCommonUserData data;
    SaveKnownData(data);
    // The first save created data1.bin; this one replaces an existing file, so both paths are
    // tried beside the foreign temporary file.
    data.SaveData();
    EXPECT_EQ(ReadFileBytes(SavePath() + ".tmp"), other);
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_EQ(loaded.GetPlayerName(), "Alice");
}

// The folder is synced after the rename, so the new name survives a power cut.
TEST_F(SaveDataTest, SaveSyncsTheFileThenItsFolder)
{
    CCommonUserData data;
    g_vecSynced.clear();
    g_bRecordSyncs = true;
    data.SaveData();
    g_bRecordSyncs = false;
    ASSERT_EQ(g_vecSynced.size(), 2u);
    EXPECT_THAT(g_vecSynced[0], MatchesRegex(".*/data1\\.bin\\.tmp.*"));
    // Path() ends in a slash, and parent_path() of "/tmp/x/" is "/tmp/x", the form in which the
    // link names the folder.
    EXPECT_EQ(std::filesystem::path(g_vecSynced[1]), std::filesystem::path(m_cDir.Path()).parent_path());
}

// A save folder removed while the game runs is made again by the next save.
TEST_F(FailedSaveTest, RemovedSaveFolderIsMadeAgain)
{
    std::filesystem::remove_all(m_cDir.Path());
    m_cData.SaveData();
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_EQ(loaded.GetBestScore(K_GAME_MODE_MINIGAME), 500);
    EXPECT_EQ(FilesInSaveFolder(), std::vector<std::string> {"data1.bin"});
}

// The previous good save stays beside the current one and is loaded when the current one is
// damaged, empty, or missing (a kill between the two renames of a save).
TEST_F(SaveDataTest, PreviousGoodSaveIsLoadedWhenTheCurrentOneFails)
{
    const std::string backup = SavePath() + ".bak";
    const std::vector<std::pair<const char*, std::function<void()>>> damages{
        {"one flipped byte",
         [&] {
             std::vector<unsigned char> bytes = ReadFileBytes(SavePath());
             bytes[bytes.size() / 2] ^= 0x20;
             WriteFileBytes(SavePath(), bytes);
         }},
        {"emptied", [&] { WriteFileBytes(SavePath(), {}); }},
        {"removed", [&] { std::filesystem::remove(SavePath()); }},
    };
    for (const auto& [what, damage] : damages) {
        std::filesystem::remove(backup);
        CCommonUserData data;
        data.SetPlayerName("Alice");
        data.SaveData();
        data.SetPlayerName("Bob");
        data.SaveData();
        damage();
        CLogCapture log;
        CCommonUserData loaded;
        loaded.LoadData();
        EXPECT_EQ(loaded.GetPlayerName(), "Alice") << what;
        EXPECT_THAT(log.m_vecLines, testing::Contains("[CSaveFile] Loading the previous save " + backup)) << what;
    }
}

// A damaged current save never replaces the good one kept beside it.
TEST_F(SaveDataTest, DamagedSaveIsNotKeptAsThePreviousOne)
{
    CCommonUserData data;
    data.SetPlayerName("Alice");
    data.SaveData();
    data.SetPlayerName("Bob");
    data.SaveData();
    WriteFileBytes(SavePath(), {'j', 'u', 'n', 'k'});
    data.SetPlayerName("Carol");
    data.SaveData();
    EXPECT_EQ(FilesInSaveFolder(), (std::vector<std::string>{"data1.bin", "data1.bin.bak"}));
    WriteFileBytes(SavePath(), {'j', 'u', 'n', 'k'});
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_EQ(loaded.GetPlayerName(), "Alice");
}

// Each save that cannot be written is reported to the handler; a good one is not.
TEST_F(FailedSaveTest, FailedSavesAreReported)
{
    int nReported = 0;
    m_cData.SetSaveFailedHandler([&nReported] { ++nReported; });
    eng::context().files().setWritablePath(SavePath() + "/");
    CLogCapture log;
    EXPECT_FALSE(m_cData.SaveData());
    EXPECT_FALSE(m_cData.SaveData());
    eng::context().files().setWritablePath(m_cDir.Path());
    EXPECT_EQ(nReported, 2);
    EXPECT_TRUE(m_cData.SaveData());
    EXPECT_EQ(nReported, 2);
}

// The count of rounds comes from a file the player can edit; it stops at the largest int.
TEST_F(SaveDataTest, TotalPlayGlobalStopsAtTheLargestInt)
{
    CCommonUserData data;
    // One below the limit, so the first increase must still count and the second must change
    // nothing.
    data.m_mapData["TotalPlayGlobal"] = INT_MAX - 1;
    data.IncreaseTotalPlayGlobal();
    EXPECT_EQ(data.GetTotalPlayGlobal(), INT_MAX);
    data.IncreaseTotalPlayGlobal();
    EXPECT_EQ(data.GetTotalPlayGlobal(), INT_MAX);
}

}  // namespace
