/*
 * Opens settings stores on SQLite files in a temporary directory and checks what is still there
 * afterwards. Tests usually write in an inner scope, so that the store is closed before its file
 * is reopened, damaged or locked through plain SQLite. A store ends up in one of three states:
 * working on its file, working on a fresh file after a broken one was moved aside, or keeping
 * changes in memory because the file cannot be used for writing. A value counts as stored once
 * flush returns, and the last test checks this by killing a writing process.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using eng::KeyValueStore;
using eng::test::TempDirectory;

// Reads in binary mode so that database files compare byte for byte. A file that cannot be opened
// gives an empty string.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lists what recovery has moved aside. SQLite's "-wal" and "-shm" companions are skipped because
// they belong to a database already counted: "x.broken-1" is listed, "x.broken-1-wal" is not.
// Directories are listed too, which the recovery test needs, and the order is unspecified.
std::vector<std::string> keptFiles(const std::string& directory) {
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      kept.push_back(entry.path().string());
    }
  }
  return kept;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Must stay above `path`, whose initializer uses it; members are initialized in order of
  // declaration.
  TempDirectory dir;
  std::string path = dir.path() + "settings.sqlite";
};

TEST_F(KeyValueStoreTest, EveryKindReadsBackAfterReopening) {
  {
    KeyValueStore store(path);
    EXPECT_TRUE(store.isPersistent());
    store.setBool("bMusic", false);
    store.setBool("SETTING_DEFAULT", true);
    store.setInt("LEVEL", 7);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    store.setInt("negative", -2147483647 - 1);
    store.setFloat("volumeBgMusic", 0.7f);
    store.setDouble("precise", 0.1);
    store.setString("LANGUAGE", "sp");
    store.setString("empty", "");
    store.setString("utf8", "\xe6\xb1\xbd\xe8\xbd\xa6");
    store.flush();
  }
  KeyValueStore store(path);
  EXPECT_FALSE(store.getBool("bMusic", true));
  EXPECT_TRUE(store.getBool("SETTING_DEFAULT", false));
  EXPECT_EQ(store.getInt("LEVEL", 0), 7);
  EXPECT_EQ(store.getInt("negative", 0), -2147483647 - 1);
  // Exact comparison works because a float survives conversion to double and back unchanged.
  EXPECT_EQ(store.getFloat("volumeBgMusic", 0.f), 0.7f);
  EXPECT_EQ(store.getDouble("precise", 0.0), 0.1);
  EXPECT_EQ(store.getString("LANGUAGE", "en"), "sp");
  // A stored empty string is a value of its own and must not fall back to the default as a missing
  // key does.
  EXPECT_EQ(store.getString("empty", "default"), "");
  EXPECT_EQ(store.getString("utf8"), "\xe6\xb1\xbd\xe8\xbd\xa6");
}

TEST_F(KeyValueStoreTest, MissingKeysAndKeysOfAnotherKindGiveTheCallersDefault) {
  KeyValueStore store(path);
  EXPECT_TRUE(store.getBool("absent", true));
  EXPECT_EQ(store.getInt("absent", 41), 41);
  EXPECT_EQ(store.getFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(store.getString("GMLanguage"), "");
  store.setString("LANGUAGE", "en");
  store.setInt("LEVEL", 3);
  // Text and numbers are not converted into each other, in either direction; the caller's default
  // comes back although the key exists.
  EXPECT_EQ(store.getInt("LANGUAGE", 5), 5);
  EXPECT_EQ(store.getString("LEVEL", "none"), "none");
  // Numbers convert between their kinds.
  EXPECT_EQ(store.getDouble("LEVEL", 0.0), 3.0);
  // The stored 3 reads as true because it is not zero.
  EXPECT_TRUE(store.getBool("LEVEL", false));
  store.removeKey("LEVEL");
  EXPECT_FALSE(store.hasKey("LEVEL"));
  EXPECT_EQ(store.getInt("LEVEL", -1), -1);
}

TEST_F(KeyValueStoreTest, KeysAreDataNeverSql) {
  KeyValueStore store(path);
  // The key with a zero byte is 7 bytes long and must be compared in full. The empty string is a
  // valid key as well.
  const std::string hostile[] = {"'; DROP TABLE settings; --", "a\" OR \"1\"=\"1", std::string("nul\0key", 7),
                                 "?1", ""};
  int i = 0;
  // The keys get the distinct values 1 to 5, so two keys that were taken for the same one would
  // show up as a wrong number when read back.
  for (const std::string& key : hostile) store.setInt(key, ++i);
  store.setInt("nul", 99);  // not the same key as "nul\0key"
  i = 0;
  for (const std::string& key : hostile) EXPECT_EQ(store.getInt(key, 0), ++i) << key;
  EXPECT_EQ(store.getInt("nul"), 99);
}

// One way to spoil the database: `make` receives the path where the store will look and leaves
// something unusable there.
struct BrokenFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

class KeyValueStoreRecoveryTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(KeyValueStoreRecoveryTest, BrokenDatabaseIsKeptAsideAndAFreshOneWorks) {
  GetParam().make(path);
  // The row with a directory has no bytes to compare, so for it only the number of kept entries is
  // checked.
  bool wasFile = std::filesystem::is_regular_file(path);
  std::string before = wasFile ? readWhole(path) : "";
  {
    eng::LogCapture log;
    KeyValueStore store(path);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("kept it as"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(store.isPersistent());
    // Nothing is salvaged from the broken file: the "Text" row contains "LEVEL=3", yet the default
    // is returned.
    EXPECT_EQ(store.getInt("LEVEL", -1), -1);
    store.setInt("LEVEL", 4);
    store.flush();
  }
  // Listed after the store is closed. Exactly one entry means the original was moved aside once
  // and not deleted.
  std::vector<std::string> kept = keptFiles(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  if (wasFile) {
    // Comparing inside EXPECT_TRUE keeps two whole binary files out of the failure message.
    EXPECT_TRUE(readWhole(kept[0]) == before) << "the kept file differs from the broken one";
  }
  // The second opening must be silent, which shows that the replacement is a sound database and is
  // not moved aside in turn.
  eng::LogCapture log;
  KeyValueStore reopened(path);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(reopened.getInt("LEVEL", -1), 4);
}

void makeTruncatedDatabase(const std::string& path) {
  {
    KeyValueStore store(path);
    // 500 values of 200 bytes make 100000 bytes of text, so the file is large enough for the cut
    // to remove many pages.
    for (int i = 0; i < 500; ++i) store.setString("key" + std::to_string(i), std::string(200, 'v'));
    store.flush();
  }
  // The store is closed by now, so its contents are in the main file and not in a write-ahead log.
  // Halving the file leaves a valid header that promises more pages than exist.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreRecoveryTest,
    ::testing::Values(
        BrokenFile{"Text", [](const std::string& p) { std::ofstream(p) << "bMusic=true\nLEVEL=3\n"; }},
        BrokenFile{"SqliteHeaderThenGarbage",
                   [](const std::string& p) {
                     // The 16 bytes of a genuine SQLite header, final zero included, and 4080
                     // bytes of filler make 4096. A check of the header alone would accept this
                     // file.
                     std::ofstream(p, std::ios::binary) << std::string("SQLite format 3\0", 16) << std::string(4080, '\xa5');
                   }},
        BrokenFile{"Truncated", makeTruncatedDatabase},
        BrokenFile{"AnotherProgramsTable",
                   [](const std::string& p) {
                     // This file is a sound database with a table of the expected name but other
                     // columns, so the mismatch shows only when the table itself is examined.
                     sqlite3* db = nullptr;
                     sqlite3_open(p.c_str(), &db);
                     sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
                     sqlite3_close(db);
                   }},
        BrokenFile{"Directory", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, EveryBrokenFileIsKeptEvenWithinOneSecond) {
  for (const char* content : {"first broken file", "second broken file"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store opens. In the second round it overwrites the fresh database of the first.
    std::ofstream(path) << content;
    KeyValueStore store(path);
    EXPECT_TRUE(store.isPersistent());
  }
  std::vector<std::string> contents;
  for (const std::string& kept : keptFiles(dir.path())) contents.push_back(readWhole(kept));
  // Directory order is unspecified, so the contents are sorted before comparing. If both kept
  // files had received the same name, one text would be missing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST_F(KeyValueStoreTest, DatabaseLockedByAnotherProcessIsLeftAloneAndTheRunUsesMemory) {
  {
    KeyValueStore store(path);
    store.setInt("LEVEL", 5);
    store.flush();
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // With a write-ahead log, BEGIN EXCLUSIVE alone would still let others read; the exclusive
  // locking mode shuts them out as well. The 6 written here is never committed.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = 6",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    eng::LogCapture log;
    KeyValueStore store(path);
    EXPECT_EQ(log.count("live in memory"), 1);
    EXPECT_FALSE(store.isPersistent());
    store.setInt("LEVEL", 9);
    EXPECT_EQ(store.getInt("LEVEL"), 9);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // A locked file is not a broken one, so it must not be moved away from the program using it.
  EXPECT_TRUE(keptFiles(dir.path()).empty());
  // The value is 5 again: the 6 was rolled back, and the 9 lived only in the store's memory.
  EXPECT_EQ(KeyValueStore(path).getInt("LEVEL"), 5);
}

// A file that cannot be written but can be read: the stored choices (music
// off) hold for the run, changes stay in memory and are never written.
TEST_F(KeyValueStoreTest, UnwritableButReadableFileIsReadAndChangesStayInMemory) {
  {
    KeyValueStore store(path);
    store.setBool("bMusic", false);
    store.setInt("LEVEL", 5);
    store.flush();
  }
  // Another program keeps the file in rollback mode and holds its write
  // lock: our store cannot switch it to a write-ahead log, readers still read.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Setting each value to itself keeps a write pending without changing what a reader gets.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE; UPDATE settings SET value = value",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    eng::LogCapture log;
    KeyValueStore store(path);
    EXPECT_FALSE(store.isPersistent());
    // The two settings are bMusic and LEVEL, written above.
    EXPECT_EQ(log.count("2 stored settings read; changes will not be kept"), 1);
    EXPECT_FALSE(store.getBool("bMusic", true));
    store.setInt("LEVEL", 9);
    EXPECT_EQ(store.getInt("LEVEL"), 9);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(KeyValueStore(path).getInt("LEVEL"), 5);
}

TEST_F(KeyValueStoreTest, NoPlaceForAFileKeepsSettingsInMemoryForTheRun) {
  // The database path runs through a regular file, so neither the folder nor the database can be
  // created there.
  std::string blocker = dir.write("blocker", "a file where a folder should be");
  eng::LogCapture log;
  KeyValueStore store(blocker + "/settings.sqlite");
  EXPECT_EQ(log.count("live in memory"), 1);
  EXPECT_FALSE(store.isPersistent());
  store.setBool("bSpeaker", false);
  // Flushing without a file must do no harm: the value stays readable and the blocking file keeps
  // its contents.
  store.flush();
  EXPECT_FALSE(store.getBool("bSpeaker", true));
  EXPECT_EQ(readWhole(blocker), "a file where a folder should be");
}

TEST_F(KeyValueStoreTest, ProcessStoreLivesInTheWritablePath) {
  eng::FileUtils::getInstance()->setWritablePath(dir.path());
  // An instance opened earlier would keep its old path, so it is dropped after the writable path
  // is set and before getInstance creates a new one.
  KeyValueStore::destroyInstance();
  KeyValueStore::getInstance()->setString("LANGUAGE", "fr");
  KeyValueStore::getInstance()->flush();
  EXPECT_EQ(KeyValueStore::getInstance()->getPath(), dir.path() + KeyValueStore::kFileName);
  // Closes the process store before a separate one opens the same file, and before FileUtils
  // forgets the test directory.
  KeyValueStore::destroyInstance();
  eng::FileUtils::getInstance()->reset();
  EXPECT_EQ(KeyValueStore(dir.path() + KeyValueStore::kFileName).getString("LANGUAGE"), "fr");
}

// A child writes and flushes in rounds, telling the parent each round it
// has flushed, and keeps writing until it is killed with SIGKILL.
TEST_F(KeyValueStoreTest, EveryFlushedValueSurvivesTheProcessBeingKilled) {
  // The pipe is made before the fork so that both processes share it.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    // Opened only in the child, after the fork, because an SQLite connection must not be carried
    // across one.
    KeyValueStore store(path);
    for (int round = 0; round < 1000000; ++round) {
      store.setInt("round" + std::to_string(round), round);
      // Length and letter follow from the round, so the parent can rebuild the text: round 27
      // gives 127 times the letter 'b'.
      store.setString("text" + std::to_string(round), std::string(100 + round % 50, 'a' + round % 26));
      store.setFloat("volume", static_cast<float>(round) / 8.f);
      store.flush();
      // Sent only after flush has returned, so each number the parent reads stands for a round
      // that must survive.
      if (::write(fds[1], &round, sizeof round) != sizeof round) break;
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  int lastFlushed = -1;
  // The parent has closed its own write end, so read returns 0 if the child dies early instead of
  // blocking forever.
  int round = 0;
  while (lastFlushed < 40 && ::read(fds[0], &round, sizeof round) == sizeof round) lastFlushed = round;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fds[0]);
  // The child must have been ended by the signal; had it left its loop and exited by itself,
  // nothing would have been proved about a kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(lastFlushed, 40);

  eng::LogCapture log;
  KeyValueStore store(path);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  for (int r = 0; r <= lastFlushed; ++r) {
    ASSERT_EQ(store.getInt("round" + std::to_string(r), -1), r);
    ASSERT_EQ(store.getString("text" + std::to_string(r)), std::string(100 + r % 50, 'a' + r % 26));
  }
  // This key is overwritten in every round, and the child may have got further than it reported.
  // With 40 as the last report, at least 40 / 8 = 5 is expected.
  EXPECT_GE(store.getFloat("volume", -1.f), static_cast<float>(lastFlushed) / 8.f);
  EXPECT_TRUE(keptFiles(dir.path()).empty());
}

}  // namespace
