// Search paths, the lookup cache, the writable path and whole-file reads and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Each test works in a temporary tree named after the process id: res is the resource root with hd
// and sd below it, and out is the writable path. Lookups by name go through the root and the
// search paths, relative writes land below out, and the tests use absolute paths to reach a
// particular file. The Files object belongs to the shared context, so SetUp configures it anew,
// and TearDown clears the search paths and the root before the tree is deleted.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("wp_files_" + std::to_string(::getpid()));
    fs::create_directories(root / "res" / "hd");
    fs::create_directories(root / "res" / "sd");
    fs::create_directories(root / "out");
    files.setResourceRoot((root / "res").string());
    files.setSearchPaths({});
    files.setWritablePath((root / "out").string());
  }
  void TearDown() override {
    files.setSearchPaths({});
    files.setResourceRoot("");
    fs::remove_all(root);
  }
  void put(const fs::path& path, const std::string& text) {
    // A failed ASSERT leaves only this helper; the test is marked as failed but carries on after
    // the call.
    ASSERT_TRUE(files.writeText(path.string(), text));
  }

  Files& files = context().files();
  fs::path root;
};

TEST_F(FilesTest, ShippedSearchPathsComeFirstThenTheRootThenOutsideFolders) {
  put(root / "res" / "pic.png", "root");
  put(root / "res" / "sd" / "pic.png", "sd");
  put(root / "res" / "hd" / "pic.png", "hd");
  EXPECT_EQ(files.fullPathFor("pic.png"), (root / "res" / "pic.png").string());
  files.addSearchPath("sd");
  files.addSearchPath("hd", true);
  files.addSearchPath("sd");  // already there
  // The second argument of addSearchPath() puts hd at the front, ahead of the earlier sd. Entries
  // are stored with a slash at the end, and adding sd again changes neither the list nor its
  // order.
  EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"hd/", "sd/"}));
  std::string text;
  // pic.png was looked up before, when the root's copy was the answer, so adding a search path
  // must also drop the cached result.
  ASSERT_TRUE(files.readText("pic.png", text));
  EXPECT_EQ(text, "hd");
  // A folder outside the resource root (downloads, the cache) never shadows a shipped file,
  // even at the front of the list, but supplies what nothing shipped has.
  files.addSearchPath((root / "out").string(), true);
  put(root / "out" / "pic.png", "out");
  put(root / "out" / "promo.xml", "download");
  ASSERT_TRUE(files.readText("pic.png", text));
  EXPECT_EQ(text, "hd");
  ASSERT_TRUE(files.readText("promo.xml", text));
  EXPECT_EQ(text, "download");
  EXPECT_EQ(files.fullPathFor("missing.png"), "");
  EXPECT_FALSE(files.exists("missing.png"));
}

TEST_F(FilesTest, LookupsAreCachedUntilPurged) {
  put(root / "res" / "sd" / "a.txt", "sd");
  files.addSearchPath("hd");
  files.addSearchPath("sd");
  EXPECT_EQ(files.fullPathFor("a.txt"), (root / "res" / "sd" / "a.txt").string());
  // The copy is made behind the back of files, so the cache learns nothing of it. hd comes before
  // sd, yet the sd path is still returned until the purge.
  fs::copy_file(root / "res" / "sd" / "a.txt", root / "res" / "hd" / "a.txt");
  EXPECT_EQ(files.fullPathFor("a.txt"), (root / "res" / "sd" / "a.txt").string());
  files.purgeCachedEntries();
  EXPECT_EQ(files.fullPathFor("a.txt"), (root / "res" / "hd" / "a.txt").string());
}

TEST_F(FilesTest, WritesGoBelowTheWritablePathAtomically) {
  EXPECT_EQ(files.writablePath(), (root / "out").string() + "/");
  ASSERT_TRUE(files.createDirectory("cache/icon"));
  EXPECT_TRUE(files.isDirectory((root / "out" / "cache" / "icon").string()));
  const std::vector<uint8_t> bytes{0, 1, 2, 255};
  ASSERT_TRUE(files.writeBytes("cache/icon/x.bin", bytes.data(), bytes.size()));
  ASSERT_TRUE(files.writeBytes("cache/icon/x.bin", bytes.data(), 2));  // replaces the old file
  std::vector<uint8_t> back;
  ASSERT_TRUE(files.readBytes((root / "out" / "cache" / "icon" / "x.bin").string(), back));
  // Only the two bytes of the second write are left, with no tail of the longer first file.
  EXPECT_EQ(back, (std::vector<uint8_t>{0, 1}));
  // One entry in the folder means that the writes left no temporary file beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "out" / "cache" / "icon"), fs::directory_iterator()), 1);
  EXPECT_TRUE(files.removeFile("cache/icon/x.bin"));
}

TEST_F(FilesTest, MissingFilesAreQuietAndUnwritablePlacesAreLogged) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(files.readBytes("nothing.bin", bytes));
  EXPECT_TRUE(files.readPlist("nothing.plist").empty());
  EXPECT_FALSE(files.writeText("no/such/dir/file.txt", "x"));
  setLogSink(nullptr);
  // One line is expected in all: the two failed reads add none. The write fails because
  // writeText() does not create missing folders.
  EXPECT_EQ(lines, std::vector<std::string>{"Files: cannot write " + (root / "out").string() +
                                            "/no/such/dir/file.txt: No such file or directory"});
}

TEST_F(FilesTest, HugePlistFilesAreRefusedBeforeReading) {
  const fs::path path = root / "out" / "huge.plist";
  ASSERT_TRUE(files.writeText(path.string(), "<plist>"));
  // The size is one byte over the limit. The text would not parse either, so the "too large" in
  // the message shows that the size was checked first.
  fs::resize_file(path, Files::kMaxPlistBytes + 1);  // sparse: cheap to make
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_TRUE(files.readPlist(path.string()).empty());
  setLogSink(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"Files: bad property list " + path.string() + ": too large"});
}

TEST_F(FilesTest, PlistFilesRoundTrip) {
  const ValueDict dict{{"SettingSFX", Value(1)}, {"name", Value("Pip")}};
  ASSERT_TRUE(files.writePlist(dict, "save.plist"));
  // Values of different kinds are never equal, so this also checks that the int 1 comes back as an
  // int.
  EXPECT_EQ(files.readPlist((root / "out" / "save.plist").string()), dict);
  ASSERT_TRUE(files.writePlistArray({Value(1)}, "list.plist"));
  EXPECT_EQ(files.readPlistArray((root / "out" / "list.plist").string()), ValueList{Value(1)});
}

TEST_F(FilesTest, AFoundPathLooksUpToItselfWhenTheRootIsRelative) {
  const fs::path before = fs::current_path();
  fs::current_path(root);
  // The relative root has to be made absolute here, while root is the working directory. The
  // checks run after the directory was changed back, when "./res" would mean another place.
  files.setResourceRoot("./res");
  put(root / "res" / "ui.png", "ui");
  const std::string found = files.fullPathFor("ui.png");
  fs::current_path(before);
  EXPECT_EQ(found, (root / "res" / "ui.png").string());
  // A path that is already full comes back unchanged and is not joined to the root a second time.
  EXPECT_EQ(files.fullPathFor(found), found);
  EXPECT_EQ(files.resourceRoot(), (root / "res").string() + "/");
}

TEST_F(FilesTest, TemporariesHaveNamesOfTheirOwnAndStaleOnesAreRemoved) {
  const std::string target = (root / "out" / "data1.bin").string();
  std::string first, second;
  // The call returns an open descriptor, negative on failure, which the caller has to close. Both
  // files stay on disk and are counted in the removal below.
  const int a = Files::createTemporaryFor(target, first);
  const int b = Files::createTemporaryFor(target, second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ::close(a);
  ::close(b);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(target + ".tmp", 0), 0u);

  fs::create_directories(root / "out" / "cache" / "screen_shot");
  for (const char* name : {"data1.bin", "data1.bin.tmp", "cache/screen_shot/panel_title.png.tmp4242",
                           "cache/screen_shot/panel_title.png", "keep.tmp.png"})
    put(root / "out" / name, "x");
  // Four files go: the two made by createTemporaryFor(), data1.bin.tmp, and the .tmp4242 file two
  // folders down, so subfolders are searched too. keep.tmp.png stays because another extension
  // follows its .tmp.
  EXPECT_EQ(Files::removeStaleTemporaries((root / "out").string()), 4);
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(root / "out"))
    if (entry.is_regular_file()) left.push_back(fs::relative(entry.path(), root / "out").string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"cache/screen_shot/panel_title.png", "data1.bin", "keep.tmp.png"}));
}

}  // namespace
}  // namespace eng
