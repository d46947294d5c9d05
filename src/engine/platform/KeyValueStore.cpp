/*
 * Keeps typed settings by string key in one SQLite table, through one connection and three
 * prepared statements. The constructor opens the file; on failure it either moves the file aside
 * and starts a new one or falls back to a memory database, so the getters and setters need no
 * separate path for that. Getters go through read() and convert by the stored type; setters go
 * through write() with a callback that binds the value. The calls that touch the database take
 * _mutex, which is not recursive, so none may be made while it is held.
 */
#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kTag = "KeyValueStore";

std::mutex gInstanceMutex;
std::unique_ptr<KeyValueStore> gInstance;

// Runs a statement that may return rows and gives the first column of the
// first row (PRAGMAs answer that way).
bool queryText(sqlite3* db, const char* sql, std::string& answer) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // Copied here because SQLite frees the column text when the statement is finalized below.
    answer = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(statement);
  // SQLITE_DONE is success too: a statement that gives no rows leaves the answer as the caller had
  // it.
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::string timeSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// One value as read() found it. type is SQLite's type code and decides which of the other fields a
// getter uses; text is filled for SQLITE_TEXT only.
struct KeyValueStore::Stored {
  int type = SQLITE_NULL;
  long long integer = 0;
  double real = 0.0;
  std::string text;
};

KeyValueStore* KeyValueStore::getInstance() {
  std::lock_guard lock(gInstanceMutex);
  // The writable path is taken at this moment, so a later change has no effect until
  // destroyInstance() has run.
  if (!gInstance) gInstance = std::make_unique<KeyValueStore>(FileUtils::getInstance()->getWritablePath() + kFileName);
  return gInstance.get();
}

// Pointers handed out by getInstance() dangle after this, so nothing may still be using them.
void KeyValueStore::destroyInstance() {
  std::lock_guard lock(gInstanceMutex);
  gInstance.reset();
}

KeyValueStore::KeyValueStore(const std::string& path) : _path(path) {
  std::error_code ec;
  // An error is ignored here: if the folder is missing, opening the file fails next and is handled
  // below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string problem;
  OpenResult result = openDatabase(_path, problem);
  if (result == OpenResult::Ok) {
    _persistent = true;
    return;
  }
  // A failed openDatabase() can leave its handle and statements behind; they must go before the
  // file is renamed or _db is opened again.
  closeDatabase();
  if (result == OpenResult::Unusable) {
    recoverFrom(problem);
  } else {
    useMemory(problem, "; nothing was moved");
  }
}

KeyValueStore::~KeyValueStore() { closeDatabase(); }

// Opens location into _db, checks it and prepares the three statements. On a result other than Ok,
// problem holds the reason and the caller must run closeDatabase(). The value column has no
// declared type, so SQLite keeps the type that each setter bound.
KeyValueStore::OpenResult KeyValueStore::openDatabase(const std::string& location, std::string& problem) {
  // What the last failure says about the file.
  auto failed = [this, &problem, &location](const std::string& why) {
    problem = why;
    // No handle means that SQLite ran out of memory, which says nothing about the file, so it ends
    // as Unavailable.
    int code = _db ? sqlite3_errcode(_db) : SQLITE_NOMEM;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return OpenResult::Unusable;
    // Something other than a file where the database should be.
    std::error_code ec;
    auto status = std::filesystem::symlink_status(location, ec);
    // A directory at the path, for example, gives SQLITE_CANTOPEN and would do so on every run, so
    // it is moved aside like a damaged file.
    if (code == SQLITE_CANTOPEN && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      return OpenResult::Unusable;
    }
    return OpenResult::Unavailable;
  };
  if (sqlite3_open_v2(location.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return failed(_db ? sqlite3_errmsg(_db) : "out of memory");
  }
  sqlite3_busy_timeout(_db, 2000);
  // Read-only checks first, so that a file that is not ours is kept
  // exactly as it was. The first access to the header is where a file that
  // is not a database shows.
  std::string answer;
  if (!queryText(_db, "PRAGMA quick_check", answer)) return failed(sqlite3_errmsg(_db));
  if (answer != "ok") {
    problem = "integrity check: " + answer;
    return OpenResult::Unusable;
  }
  // A table of that name without these columns belongs to another program.
  if (queryText(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", answer) &&
      answer != "0" && !queryText(_db, "SELECT key, value FROM settings LIMIT 0", answer)) {
    problem = sqlite3_errmsg(_db);
    // A missing column gives SQLITE_ERROR; a lock or a disk error goes through failed() instead,
    // so that a good file is not moved aside for it.
    return sqlite3_errcode(_db) == SQLITE_ERROR ? OpenResult::Unusable : failed(problem);
  }
  if (!queryText(_db, "PRAGMA journal_mode=WAL", answer)) return failed(sqlite3_errmsg(_db));
  // A file answers "wal"; the database from useMemory() answers "memory", as it cannot have a log.
  // Another answer means that the switch did not happen.
  if (answer != "wal" && answer != "memory") {
    problem = "cannot use a write-ahead log (journal mode " + answer + ")";
    return OpenResult::Unavailable;
  }
  // NORMAL with a write-ahead log: a commit survives a crash of the
  // process; the checkpoint in flush() syncs for power loss.
  if (sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(_db, "SELECT value FROM settings WHERE key = ?1", -1, &_select, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &_upsert,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(_db, "DELETE FROM settings WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK) {
    return failed(sqlite3_errmsg(_db));
  }
  return OpenResult::Ok;
}

// Works on a half-open store too, since finalizing a null statement does nothing. The pointers end
// as null, which is how read(), write(), removeKey() and flush() see that there is no database.
void KeyValueStore::closeDatabase() {
  for (sqlite3_stmt** statement : {&_select, &_upsert, &_delete}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

void KeyValueStore::recoverFrom(const std::string& problem) {
  std::error_code ec;
  // Never over an earlier kept file (two recoveries in one second).
  std::string keptAs = _path + ".broken-" + timeSuffix();
  // The first name has no number; when it is taken, the next tries end in -2, -3 and so on.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(keptAs, ec)); ++n) {
    keptAs = _path + ".broken-" + timeSuffix() + "-" + std::to_string(n);
  }
  // The main file moves first: if that fails, its log is still untouched beside it.
  std::filesystem::rename(_path, keptAs, ec);
  if (ec) {
    useMemory(problem, "; it could not be moved aside (" + ec.message() + ")");
    return;
  }
  // The log and the shared-memory index belong to the old file.
  for (const char* companion : {"-wal", "-shm"}) {
    // A log left behind would lie beside the new database under the name SQLite looks for. Moved
    // along with the old file, it keeps commits that were not yet checkpointed.
    std::error_code ignored;
    if (std::filesystem::exists(_path + companion, ignored)) {
      std::filesystem::rename(_path + companion, keptAs + companion, ignored);
    }
  }
  std::string freshProblem;
  if (openDatabase(_path, freshProblem) == OpenResult::Ok) {
    _persistent = true;
    logWithLevel(LogLevel::Warning, kTag,
                 "settings database \"%s\" could not be opened (%s); kept it as \"%s\" and started with empty settings",
                 _path.c_str(), problem.c_str(), keptAs.c_str());
    return;
  }
  closeDatabase();
  useMemory(problem + "; a fresh one failed too: " + freshProblem, "; the old file is kept as \"" + keptAs + "\"");
}

// The constructor's last resort. _persistent stays false, so flush() does nothing. problem says
// why the file failed, note what became of it.
void KeyValueStore::useMemory(const std::string& problem, const std::string& note) {
  std::string memoryProblem;
  if (openDatabase(":memory:", memoryProblem) != OpenResult::Ok) closeDatabase();  // every read then gives the default
  // A file that cannot be written (a read-only or full folder, another
  // program's lock) can often still be read: the parent's choices hold for
  // this run, and only changes are lost.
  const int copied = _db ? copyStoredSettings() : 0;
  logWithLevel(LogLevel::Warning, kTag,
               "settings database \"%s\" could not be opened (%s)%s; settings live in memory for this run "
               "(%d stored settings read; changes will not be kept)",
               _path.c_str(), problem.c_str(), note.c_str(), copied);
}

int KeyValueStore::copyStoredSettings() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(_path, ec)) return 0;
  // A URI so that the read-only open never creates or changes anything;
  // the characters a URI gives meaning to are escaped.
  std::string uri = "file:";
  for (char c : _path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      // The high and then the low half of the byte: '?' is 0x3F and becomes "%3F". Unescaped, it
      // would start the options in the middle of the path.
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  // Read as the file stands; on a full disk even that can fail (a reader
  // of a write-ahead log needs its index file), and then the file is read
  // as unchanging: what was flushed (checkpointed) is there.
  for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
    // A first pass that failed part way may have left rows in memory; the second replaces them key
    // by key, so nothing is doubled.
    if (std::optional<int> copied = copySettingsFrom(uri + options)) return *copied;
  }
  return 0;
}

// Gives a count only when the rows were read to their end. Zero is a valid count for an empty
// table, while nullopt makes the caller try its next options. Needs _upsert, so the memory
// database must be open.
std::optional<int> KeyValueStore::copySettingsFrom(const std::string& uri) {
  sqlite3* source = nullptr;
  sqlite3_stmt* rows = nullptr;
  int copied = 0;
  int rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(source, 500);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(source, "SELECT key, value FROM settings", -1, &rows, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      // SQLite refuses new bindings on a statement that has been stepped and not reset.
      sqlite3_reset(_upsert);
      sqlite3_bind_value(_upsert, 1, sqlite3_column_value(rows, 0));
      sqlite3_bind_value(_upsert, 2, sqlite3_column_value(rows, 1));
      if (sqlite3_step(_upsert) == SQLITE_DONE) ++copied;
    }
  }
  // Reached after a failure too: SQLite accepts null in both calls, and a failed open can still
  // leave a handle to close.
  sqlite3_finalize(rows);
  sqlite3_close_v2(source);
  sqlite3_reset(_upsert);
  if (rc != SQLITE_DONE) return std::nullopt;
  return copied;
}

// False means either no row or an error, so a read that fails ends in the caller's default. The
// caller holds _mutex and resets the statement afterwards.
bool KeyValueStore::step(sqlite3_stmt* statement, const char* what, const std::string& key) {
  int rc = sqlite3_step(statement);
  bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
  if (!ok) {
    logWithLevel(LogLevel::Warning, kTag, "cannot %s \"%s\" in \"%s\": %s", what, key.c_str(), _path.c_str(),
                 sqlite3_errmsg(_db));
  }
  return rc == SQLITE_ROW;
}

bool KeyValueStore::read(const std::string& key, Stored& out) {
  std::lock_guard lock(_mutex);
  if (!_select) return false;
  // SQLITE_STATIC makes SQLite use the key's own bytes without a copy, so they must stay put until
  // the bindings are cleared below.
  sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  bool found = step(_select, "read", key);
  if (found) {
    // Asked for before the value, because SQLite leaves the type undefined once a column has been
    // converted.
    out.type = sqlite3_column_type(_select, 0);
    out.integer = sqlite3_column_int64(_select, 0);
    out.real = sqlite3_column_double(_select, 0);
    if (out.type == SQLITE_TEXT) {
      const unsigned char* text = sqlite3_column_text(_select, 0);
      // With the length from column_bytes, text that has a zero byte inside is kept whole.
      out.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(_select, 0)));
    }
  }
  // A SELECT that is not reset keeps its read transaction open and would hold back the checkpoint
  // in flush().
  sqlite3_reset(_select);
  sqlite3_clear_bindings(_select);
  return found;
}

// Binds the key as parameter 1 and leaves parameter 2 to bindValue. Whatever that binds must stay
// alive until step() returns. A failed write is logged, but the caller is not told.
template <class Bind>
void KeyValueStore::write(const std::string& key, Bind bindValue) {
  std::lock_guard lock(_mutex);
  if (!_upsert) return;
  sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  bindValue(_upsert);
  step(_upsert, "store", key);
  sqlite3_reset(_upsert);
  sqlite3_clear_bindings(_upsert);
}

// Nonzero numbers are true, so 2 and 0.5 both count; text such as "true" gives the default.
bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
  Stored stored;
  if (!read(key, stored)) return defaultValue;
  if (stored.type == SQLITE_INTEGER) return stored.integer != 0;
  if (stored.type == SQLITE_FLOAT) return stored.real != 0.0;
  return defaultValue;
}

// A number outside int's range gives the default instead of being cut down, as 3000000000 does.
// Fractions are dropped towards zero: 2.9 reads as 2 and -2.9 as -2.
int KeyValueStore::getInt(const std::string& key, int defaultValue) {
  Stored stored;
  if (!read(key, stored)) return defaultValue;
  constexpr long long kMin = std::numeric_limits<int>::min();
  constexpr long long kMax = std::numeric_limits<int>::max();
  if (stored.type == SQLITE_INTEGER && stored.integer >= kMin && stored.integer <= kMax) {
    return static_cast<int>(stored.integer);
  }
  // Checked before the cast, because converting a double that int cannot hold is undefined in C++.
  if (stored.type == SQLITE_FLOAT && std::isfinite(stored.real) && stored.real >= double(kMin) &&
      stored.real <= double(kMax)) {
    return static_cast<int>(stored.real);
  }
  return defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) {
  return static_cast<float>(getDouble(key, static_cast<double>(defaultValue)));
}

double KeyValueStore::getDouble(const std::string& key, double defaultValue) {
  Stored stored;
  if (!read(key, stored)) return defaultValue;
  if (stored.type == SQLITE_FLOAT) return stored.real;
  if (stored.type == SQLITE_INTEGER) return static_cast<double>(stored.integer);
  return defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) {
  Stored stored;
  // Numbers are not turned into text: after setInt(key, 5) this gives the default.
  if (!read(key, stored) || stored.type != SQLITE_TEXT) return defaultValue;
  return stored.text;
}

void KeyValueStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

void KeyValueStore::setInt(const std::string& key, int value) {
  write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

void KeyValueStore::setFloat(const std::string& key, float value) { setDouble(key, static_cast<double>(value)); }

void KeyValueStore::setDouble(const std::string& key, double value) {
  // SQLite stores NaN as NULL: hasKey() then finds the key, but the getters give their defaults.
  write(key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
  write(key, [&value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

bool KeyValueStore::hasKey(const std::string& key) {
  Stored stored;
  return read(key, stored);
}

void KeyValueStore::removeKey(const std::string& key) {
  std::lock_guard lock(_mutex);
  if (!_delete) return;
  sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // Removing a key that is not there is no error; the DELETE just ends with SQLITE_DONE.
  step(_delete, "remove", key);
  sqlite3_reset(_delete);
  sqlite3_clear_bindings(_delete);
}

void KeyValueStore::flush() {
  std::lock_guard lock(_mutex);
  if (!_db || !_persistent) return;
  // Waits for other users of the database up to the busy timeout; if they still hold it, the call
  // fails and is logged.
  int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    logWithLevel(LogLevel::Warning, kTag, "cannot flush \"%s\": %s", _path.c_str(), sqlite3_errmsg(_db));
  }
}

}  // namespace eng
