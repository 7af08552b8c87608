// The settings store keeps bool, int and string values in the writable directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class Settings : public ::testing::Test {
 protected:
  // The store belongs to the context and outlives each test. The writable path has to be set
  // before reload(), so that the store drops what an earlier test left and reads from the new,
  // empty directory.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wp_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    context().files().setWritablePath(dir.string());
    store.reload();
  }
  void TearDown() override {
    store.reload();
    fs::remove_all(dir);
  }
  SettingsStore& store = context().settings();
  fs::path dir;
};

TEST_F(Settings, ValuesPersistAcrossReloadsWithTheirKinds) {
  // A key that isn't stored gives the caller's default, here 5.
  EXPECT_EQ(store.intFor("InternalPromoPivot", 5), 5);
  store.setBool("InternalPromoAllInstalled", true);
  store.setInt("InternalPromoPivot", 3);
  store.setString("InternalPromoTime", "1700000000");
  // No save call comes between the setters and this reload, so the setters themselves must have
  // brought the values to the file.
  store.reload();
  EXPECT_TRUE(store.boolFor("InternalPromoAllInstalled"));
  EXPECT_EQ(store.intFor("InternalPromoPivot"), 3);
  EXPECT_EQ(store.stringFor("InternalPromoTime"), "1700000000");
  const ValueDict onDisk = context().files().readPlist(store.filePath());
  EXPECT_EQ(onDisk.at("InternalPromoAllInstalled").type(), Value::Type::Bool);
  EXPECT_EQ(onDisk.at("InternalPromoPivot").type(), Value::Type::Int);
  EXPECT_EQ(onDisk.at("InternalPromoTime").type(), Value::Type::String);
  store.remove("InternalPromoPivot");
  store.reload();
  // The default -1 differs from the stored 3, so a removal that never reached the file would show
  // up.
  EXPECT_EQ(store.intFor("InternalPromoPivot", -1), -1);
  // Only the store file is left: the temporary file was renamed over it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Settings, ACorruptFileStartsEmpty) {
  ASSERT_TRUE(context().files().writeText(store.filePath(), "garbage"));
  store.reload();
  EXPECT_EQ(store.stringFor("k", "default"), "default");
  // Writing after a failed load has to replace the garbage with a readable file; the second reload
  // proves it.
  store.setString("k", "v");
  store.reload();
  EXPECT_EQ(store.stringFor("k"), "v");
}

}  // namespace
}  // namespace eng
