#pragma once
// The game's persisted settings: typed values by string key in one SQLite
// database ("settings.sqlite" in the writable path, write-ahead log).
//
// Every set is its own committed transaction, so a value survives a crash
// of the process as soon as the call returns; flush() checkpoints the log
// into the database file and syncs it, so everything set before it also
// survives a power loss. A missing key, or a key that holds a value of
// another kind (text asked for as a number or the other way round), reads
// as the caller's default; numbers convert between bool, int, float and
// double.
//
// A file that is not a usable settings database (not a database, damaged,
// failing its integrity check, another program's tables) is moved aside
// (renamed with a ".broken-<time>" suffix, never deleted) and a fresh one
// is made, with one log line. A database that cannot be used just now
// (locked by another process, no permission, a disk error) is left as it
// is, and so is every case where no file can be made: the settings then
// live in memory for the run (logged once).
//
// Keys are bound as statement parameters, never spliced into SQL.
// Thread-safe; the game uses it from the main thread.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class KeyValueStore {
 public:
  // The process's store, opened on first use in the writable path.
  static KeyValueStore* getInstance();
  // Closes the process's store; the next getInstance() opens it again
  // (tests, after changing the writable path).
  static void destroyInstance();
  static constexpr const char* kFileName = "settings.sqlite";

  // Opens (or creates) the database file at `path`.
  explicit KeyValueStore(const std::string& path);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool getBool(const std::string& key, bool defaultValue = false);
  int getInt(const std::string& key, int defaultValue = 0);
  float getFloat(const std::string& key, float defaultValue = 0.f);
  double getDouble(const std::string& key, double defaultValue = 0.0);
  std::string getString(const std::string& key, const std::string& defaultValue = {});

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key);
  void removeKey(const std::string& key);

  // Makes every value set so far durable on disk.
  void flush();

  // False when the settings only live in memory for this run.
  bool isPersistent() const { return _persistent; }
  const std::string& getPath() const { return _path; }

 private:
  struct Stored;
  // Unusable: the file is not a settings database (garbage, damaged,
  // another program's). Unavailable: it may be fine but cannot be used now
  // (locked by another process, no permission, disk error).
  enum class OpenResult { Ok, Unusable, Unavailable };
  OpenResult openDatabase(const std::string& location, std::string& problem);
  void closeDatabase();
  // Moves the unusable file aside and opens a fresh one, or memory.
  void recoverFrom(const std::string& problem);
  // Keeps the settings in memory for this run, leaving the file alone.
  void useMemory(const std::string& problem, const std::string& note);
  // Copies what the file at _path holds into the open (memory) database,
  // reading it without writing; the number of settings copied.
  int copyStoredSettings();
  // The settings of the database at `uri` copied in; nothing when it cannot be read.
  std::optional<int> copySettingsFrom(const std::string& uri);
  bool read(const std::string& key, Stored& out);
  template <class Bind>
  void write(const std::string& key, Bind bindValue);
  // True when the statement gave a row; errors are logged.
  bool step(sqlite3_stmt* statement, const char* what, const std::string& key);

  std::mutex _mutex;
  std::string _path;
  bool _persistent = false;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
};

}  // namespace eng
