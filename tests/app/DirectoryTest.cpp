/*
 * Runs the directory helpers and CAppData::Establish() against real folders below the system's
 * temporary directory. Each fixture test gets its own root and a list of log lines, so results are
 * checked on disk, in the path buffer and in the log. The derived fixture also saves and restores
 * the engine's search and writable paths, which the Establish() tests change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppData.h"
#include "app/DirectoryUtil.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace {

class DirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep parallel and successive tests apart.
        m_root = fs::temp_directory_path() / ("wp_dir_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run with the same process id may have left.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        eng::setLogSink([this](const std::string& line) { m_vecLog.push_back(line); });
    }
    void TearDown() override
    {
        eng::setLogSink(nullptr);
        fs::remove_all(m_root);
    }
    std::string Root() const { return m_root.string(); }

    fs::path m_root;
    std::vector<std::string> m_vecLog;
};

TEST(UpOneDirectory, CutsAfterTheParentSeparator)
{
    struct {
        const char* pszIn;
        const char* pszOut;
    } cases[] = {
        {"/data/app/files/", "/data/app/"},  // a trailing separator is ignored
        {"/data/app/files", "/data/app/"},
        {"C:\\games\\files\\", "C:\\games\\"},
        {"files/", "files/"},  // no parent: unchanged
        {"/a", "/a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string strPath = c.pszIn;
        // The path is shortened inside the buffer while strPath keeps its old length, so the
        // comparison below goes by the terminator through c_str().
        UpOneDirectory(strPath.data());
        EXPECT_STREQ(strPath.c_str(), c.pszOut) << c.pszIn;
    }
}

TEST_F(DirectoryTest, MakeDirectoryRecursiveCreatesParentsAndRestoresTheBuffer)
{
    std::string strPath = Root() + "/a/b/c/";
    const std::string strBefore = strPath;
    EXPECT_TRUE(MakeDirectoryRecursive(strPath.data()));
    // The helper gets a writable buffer and may cut it while making parents; on return it has to
    // read as before.
    EXPECT_EQ(strPath, strBefore);
    EXPECT_TRUE(fs::is_directory(Root() + "/a/b/c"));
    EXPECT_NE(std::find(m_vecLog.begin(), m_vecLog.end(), "Create directory: " + Root() + "/a/b/c/"), m_vecLog.end());

    m_vecLog.clear();
    // This call finds the folder in place and logs nothing, so a log line stands for an attempted
    // creation.
    EXPECT_TRUE(MakeDirectory(strPath.c_str()));
    EXPECT_TRUE(m_vecLog.empty()) << "an existing directory is not created again";
}

TEST_F(DirectoryTest, MakeDirectoryFromFilePathCreatesTheFolderPart)
{
    MakeDirectoryFromFilePath((Root() + "/shots/day1/panel.png").c_str());
    EXPECT_TRUE(fs::is_directory(Root() + "/shots/day1"));
    EXPECT_FALSE(fs::exists(Root() + "/shots/day1/panel.png"));
}

TEST_F(DirectoryTest, FailedCreationIsLoggedAndReported)
{
    // A plain file where a parent folder is needed makes creation fail whatever rights the test
    // runs with.
    const std::string strFile = Root() + "/plain";
    std::FILE* pFile = std::fopen(strFile.c_str(), "w");
    std::fclose(pFile);
    std::string strPath = strFile + "/sub/";
    EXPECT_FALSE(MakeDirectoryRecursive(strPath.data()));
    EXPECT_NE(std::find(m_vecLog.begin(), m_vecLog.end(), "Create directory: " + strPath), m_vecLog.end());
}

TEST_F(DirectoryTest, PathsTooLongForThePlatformAreRefusedWithoutWriting)
{
    // This one name is as long as the platform's limit for a whole path, so the full path is
    // certain to exceed it.
    std::string strPath = Root() + "/" + std::string(PATH_MAX, 'x') + "/";
    const std::string strBefore = strPath;
    EXPECT_FALSE(MakeDirectoryRecursive(strPath.data()));
    EXPECT_EQ(strPath, strBefore);
    // Exactly one line means the path was refused as a whole, with no line for a parent.
    ASSERT_EQ(m_vecLog.size(), 1u);
    EXPECT_EQ(m_vecLog[0], "Create directory: " + strPath);
    EXPECT_TRUE(fs::is_empty(m_root));

    m_vecLog.clear();
    MakeDirectoryFromFilePath((strPath + "file.png").c_str());
    EXPECT_EQ(m_vecLog.size(), 1u);
    EXPECT_TRUE(fs::is_empty(m_root));
}

// Restores the engine's paths after a test that sets them.
class AppDataEstablishTest : public DirectoryTest {
protected:
    void SetUp() override
    {
        // The base comes first, as it creates the root and starts the log; TearDown() runs in the
        // reverse order.
        DirectoryTest::SetUp();
        m_vecSearchPaths = eng::context().files().searchPaths();
        m_strWritable = eng::context().files().writablePath();
    }
    void TearDown() override
    {
        eng::context().files().setSearchPaths(m_vecSearchPaths);
        eng::context().files().setWritablePath(m_strWritable);
        DirectoryTest::TearDown();
    }
    std::vector<std::string> m_vecSearchPaths;
    std::string m_strWritable;
};

TEST_F(AppDataEstablishTest, CacheBesideTheWritableDirectoryAndSearchPathTail)
{
    const std::string strWritable = Root() + "/x/files/";
    fs::create_directories(strWritable);
    eng::context().files().setWritablePath(strWritable);
    // An entry already present has to keep its place in front of the appended ones.
    eng::context().files().setSearchPaths({"earlier/"});

    CAppData appData;
    appData.Establish();

    const std::string strCache = Root() + "/x/cache/";
    EXPECT_EQ(appData.m_strWritablePath, strWritable);
    EXPECT_EQ(appData.m_strCachePath, strCache);
    const std::vector<std::string> vecExpected{"earlier/",
                                               strWritable,
                                               strCache,
                                               strCache + "screen_shot/",
                                               strCache + "internal_promo/",
                                               strCache + "icon/"};
    EXPECT_EQ(eng::context().files().searchPaths(), vecExpected);
    // The empty name tests the cache folder itself.
    for (const char* pszSub : {"", "screen_shot", "internal_promo", "icon"})
        EXPECT_TRUE(fs::is_directory(strCache + pszSub)) << pszSub;
}

TEST_F(AppDataEstablishTest, WritablePathLongerThanTheOldBuffersWorks)
{
    std::string strWritable = Root();
    // Four names of 200 characters pass 512 in total while each stays short enough for common file
    // systems: 4 x 201 + 7 = 811, plus the root.
    for (int i = 0; i < 4; ++i) strWritable += "/" + std::string(200, static_cast<char>('a' + i));
    strWritable += "/files/";
    ASSERT_GT(strWritable.size(), 512u);
    fs::create_directories(strWritable);
    eng::context().files().setWritablePath(strWritable);

    CAppData appData;
    appData.Establish();

    // Dropping the 6 characters of "files/" leaves the parent with its separator.
    const std::string strCache = strWritable.substr(0, strWritable.size() - 6) + "cache/";
    EXPECT_EQ(appData.m_strCachePath, strCache);
    EXPECT_TRUE(fs::is_directory(strCache + "internal_promo"));
}

TEST_F(AppDataEstablishTest, WritablePathTooLongStillStartsWithTheFailureLogged)
{
    const std::string strWritable = Root() + "/" + std::string(PATH_MAX, 'y') + "/files/";
    eng::context().files().setWritablePath(strWritable);

    CAppData appData;
    appData.Establish();

    const std::string strCache = Root() + "/" + std::string(PATH_MAX, 'y') + "/cache/";
    EXPECT_EQ(appData.m_strCachePath, strCache);
    EXPECT_NE(std::find(m_vecLog.begin(), m_vecLog.end(), "Create directory: " + strCache), m_vecLog.end());
    // The paths are still worked out and appended to the search list although none of the folders
    // exists.
    EXPECT_EQ(eng::context().files().searchPaths().back(), strCache + "icon/");
    EXPECT_TRUE(fs::is_empty(m_root));
}

}  // namespace
