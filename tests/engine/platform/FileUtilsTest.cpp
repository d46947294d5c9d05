/*
 * Runs file lookup, reading and writing against real temporary directories: one is the asset root,
 * one the writable path, and one lies outside both. Every test works on the single FileUtils
 * instance, so the fixture points it at fresh directories first and resets it afterwards, and a
 * test that resets it midway must set again what it still needs. Many refusals and failures are
 * checked twice, by the returned value and by the lines a LogCapture gathers from its construction
 * on.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempDirectory.h"
#include "engine/core/Log.h"

namespace {

using eng::FileUtils;
using eng::test::TempDirectory;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files->setAssetRoot(assets.path());
    files->setWritablePath(data.path());
  }
  // The instance outlives the test, so settings left in it would leak into the next one.
  void TearDown() override { files->reset(); }

  FileUtils* files = FileUtils::getInstance();
  TempDirectory assets;
  TempDirectory data;
  // SetUp does not register this directory, so its files count as out of bounds unless a test adds
  // it as a search path.
  TempDirectory outside;
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheAssetRootInTheOrderAdded) {
  assets.write("Music/click.mp3", "root");
  assets.write("override/Music/click.mp3", "override");
  outside.write("Music/click.mp3", "outside");
  // A relative search path is taken from the asset root: the full path expected below is the root
  // followed by "override/".
  files->addSearchPath("override");
  files->addSearchPath(outside.path());
  EXPECT_EQ(files->getStringFromFile("Music/click.mp3"), "override");
  EXPECT_EQ(files->fullPathForFilename("Music/click.mp3"), assets.path() + "override/Music/click.mp3");
  // The reset drops both search paths. The override copy still exists on disk, so getting
  // "outside" next shows that "override" is no longer searched.
  files->reset();
  files->setAssetRoot(assets.path());
  files->addSearchPath(outside.path());
  EXPECT_EQ(files->getStringFromFile("Music/click.mp3"), "outside");
}

TEST_F(FileUtilsTest, MissingFileIsSilentForLookupsAndLoggedForReads) {
  eng::LogCapture log;
  EXPECT_EQ(files->fullPathForFilename("Music/none.mp3"), "");
  EXPECT_FALSE(files->isFileExist("Music/none.mp3"));
  // Checked before the read, so the single line counted at the end can come from getDataFromFile
  // alone.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(files->getDataFromFile("Music/none.mp3").has_value());
  EXPECT_EQ(log.count("Music/none.mp3"), 1);
}

TEST_F(FileUtilsTest, ADirectoryIsNotAFile) {
  assets.write("res/a.csb", "x");
  EXPECT_FALSE(files->isFileExist("res"));
  EXPECT_FALSE(files->getDataFromFile("res").has_value());
}

class FileUtilsRefusesTest : public FileUtilsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FileUtilsRefusesTest, NamesThatLeaveTheAllowedDirectoriesAreRefusedAndLogged) {
  outside.write("secret.txt", "secret");
  // This file exists, so "@ROOT@a/../a/b.txt" is refused for its ".." part and not because nothing
  // is there.
  assets.write("a/b.txt", "inside");
  std::string name = GetParam();
  for (const auto& [token, directory] : {std::pair{std::string("@OUT@"), outside.path()},
                                          std::pair{std::string("@ROOT@"), assets.path()}}) {
    if (size_t at = name.find(token); at != std::string::npos) name.replace(at, token.size(), directory);
  }
  eng::LogCapture log;
  EXPECT_FALSE(files->isFileExist(name));
  EXPECT_FALSE(files->getDataFromFile(name).has_value());
  EXPECT_TRUE(files->getValueMapFromFile(name).empty());
  // Three calls were made on the name, and each must log its own refusal.
  EXPECT_EQ(log.count("refused path"), 3) << name;
}

// The name with a zero byte needs its length: 7 for "a/b.txt", 1 for the zero and 4 for ".png"
// make 12. Without it the string would end at the zero and name a readable file.
INSTANTIATE_TEST_SUITE_P(Names, FileUtilsRefusesTest,
                         ::testing::Values("../secret.txt", "a/../../secret.txt", "a/..", "@OUT@secret.txt",
                                           "/etc/hostname", "@ROOT@../secret.txt", "@ROOT@a/../a/b.txt",
                                           std::string("a/b.txt\0.png", 12), ""));

TEST_F(FileUtilsTest, AbsolutePathsInsideTheRootOrTheWritablePathAreRead) {
  assets.write("a/b.txt", "inside");
  data.write("temp.txt", "stored");
  EXPECT_EQ(files->getStringFromFile(assets.path() + "a/b.txt"), "inside");
  // A "./" or a doubled slash does not climb out of a directory, so such a path is still accepted.
  EXPECT_EQ(files->getStringFromFile(assets.path() + "./a//b.txt"), "inside");
  EXPECT_EQ(files->getStringFromFile(files->getWritablePath() + "temp.txt"), "stored");
}

TEST_F(FileUtilsTest, SizeLimitRefusesLargerFilesOnly) {
  assets.write("ten.bin", std::string(10, 'x'));
  // The limit is inclusive: 10 bytes pass a limit of 10 and fail a limit of 9.
  EXPECT_EQ(files->getDataFromFile("ten.bin", 10), std::string(10, 'x'));
  eng::LogCapture log;
  EXPECT_FALSE(files->getDataFromFile("ten.bin", 9).has_value());
  EXPECT_EQ(log.count("more than the limit"), 1);
}

TEST_F(FileUtilsTest, ReadsBinaryDataWhole) {
  // The explicit length keeps the leading zero byte; built from the bare literal, the string would
  // be empty.
  std::string bytes("\0\x01\xff\n\r", 5);
  assets.write("blob.bin", bytes);
  EXPECT_EQ(files->getDataFromFile("blob.bin"), bytes);
}

TEST_F(FileUtilsTest, BrokenPlistGivesAnEmptyMapAndOneLineNamingTheFile) {
  assets.write("Plist/broken.plist", "<plist><dict><key>a</key>");
  eng::LogCapture log;
  EXPECT_TRUE(files->getValueMapFromFile("Plist/broken.plist").empty());
  // ASSERT stops the test here, because the next line indexes the first log line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("Plist/broken.plist"), std::string::npos);
}

TEST_F(FileUtilsTest, WrittenPlistIsReadBackFromTheWritablePath) {
  eng::ValueMap map{{"isValid", eng::Value(true)}, {"percentInter", eng::Value(0.5)}};
  ASSERT_TRUE(files->writeValueMapToFile(map, files->getWritablePath() + "temp.plist"));
  EXPECT_EQ(files->getValueMapFromFile(files->getWritablePath() + "temp.plist"), map);
}

TEST_F(FileUtilsTest, WritingReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  // The longer text goes first, so a write that did not truncate would leave its tail behind
  // "short".
  ASSERT_TRUE(files->writeStringToFile("a much longer first content", "temp.plist"));
  ASSERT_TRUE(files->writeStringToFile("short", "temp.plist"));
  EXPECT_EQ(files->getStringFromFile(data.path() + "temp.plist"), "short");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data.path())) ++entries;
  // A leftover temporary file in this directory would raise the count to 2.
  EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, WritesOutsideTheWritablePathAreRefused) {
  eng::LogCapture log;
  // The asset root is readable but not writable, and the last path is the writable directory
  // itself, which is no file name.
  for (const std::string& path : {std::string("../escape.txt"), outside.path() + "x.txt", assets.path() + "x.txt",
                                  data.path() + "../x.txt", data.path()}) {
    EXPECT_FALSE(files->writeStringToFile("x", path)) << path;
  }
  EXPECT_EQ(log.count("refused to write"), 5);
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  EXPECT_FALSE(std::filesystem::exists(assets.path() + "x.txt"));
}

TEST_F(FileUtilsTest, DefaultWritablePathIsInTheXdgDataDirectory) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards `saved` only tells
  // whether the variable existed.
  std::string savedValue = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", (outside.path() + "xdg").c_str(), 1);
  // SetUp has set a writable path; the reset clears it so that the default is worked out while the
  // variable points at the test directory.
  files->reset();
  std::string path = files->getWritablePath();
  if (saved) ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(path, outside.path() + "xdg/tinygarage/");
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
