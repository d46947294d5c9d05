// Platform services beside the bare library calls they wrap (the _Bare
// twins): the plist reader next to pugixml's parse and the same values
// read from its tree with no checks, and the settings store next to a raw
// SQLite statement on the same kind of database.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Plist.h"

namespace {

// An atlas-like plist: `frames` sprite frames with their usual keys.
std::string atlasPlist(int frames) {
  // Text is made before the timing starts. The names differ by index, from piece_0.png on, so no
  // frame replaces another in the dictionary.
  std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
  for (int i = 0; i < frames; ++i) {
    xml += "<key>piece_" + std::to_string(i) +
           ".png</key><dict><key>frame</key><string>{{2,2},{120,64}}</string>"
           "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{120,64}</string></dict>";
  }
  xml += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
  return xml;
}

// The values of a plist element, read from pugixml's tree with no checks:
// the element kinds an atlas has.
eng::Value plainValue(const pugi::xml_node& node) {
  // Calls itself for the contents of dicts and arrays; the other kinds are leaves read from the
  // element's text or, for booleans, its name.
  const std::string_view kind = node.name();
  if (kind == "dict") {
    eng::ValueMap map;
    // A plist dict alternates key and value as siblings, so each pass steps over two nodes. This
    // relies on strict pairs; the null node after the last value ends the loop.
    for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling().next_sibling())
      map.emplace(key.child_value(), plainValue(key.next_sibling()));
    return map;
  }
  if (kind == "array") {
    eng::ValueVector items;
    for (pugi::xml_node item : node.children()) items.push_back(plainValue(item));
    return items;
  }
  if (kind == "integer") return static_cast<int64_t>(std::strtoll(node.child_value(), nullptr, 10));
  if (kind == "real") return std::strtod(node.child_value(), nullptr);
  if (kind == "true" || kind == "false") return kind == "true";
  return std::string(node.child_value());
}

eng::ValueMap plainPlistDictionary(const std::string& xml) {
  pugi::xml_document document;
  // load_buffer parses a copy of its own and leaves the text unchanged, so the same string serves
  // every iteration.
  document.load_buffer(xml.data(), xml.size());
  return plainValue(document.child("plist").child("dict")).asValueMap();
}

void BM_PlistToValueMap_Bare(benchmark::State& state) {
  std::string xml = atlasPlist(static_cast<int>(state.range(0)));
  // Checked once, outside the timed loop: the comparison only means something while both readers
  // build equal dictionaries from this text.
  if (plainPlistDictionary(xml) != eng::parsePlistDictionary(xml)) {
    state.SkipWithError("the plain reading does not give the reader's dictionary");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(plainPlistDictionary(xml));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PlistToValueMap_Bare)->Arg(200);

void BM_PlistToValueMap(benchmark::State& state) {
  std::string xml = atlasPlist(static_cast<int>(state.range(0)));
  // The returned map is a temporary that dies inside the iteration, so freeing it is timed too, as
  // in the bare twin.
  for (auto _ : state) benchmark::DoNotOptimize(eng::parsePlistDictionary(xml));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PlistToValueMap)->Arg(200);

std::string scratchDatabase(const char* name) {
  std::string directory = (std::filesystem::temp_directory_path() / "tg-bench").string();
  std::filesystem::create_directories(directory);
  std::string path = directory + "/" + name;
  // SQLite keeps the -wal and -shm files beside a database in WAL mode. They go together with it,
  // so that nothing from an earlier run is carried into the new one.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  return path;
}

void BM_KeyValueStoreSetInt_Bare(benchmark::State& state) {
  std::string path = scratchDatabase("raw.sqlite");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  // Prepared once, so the loop pays only for bind, step and reset. No transaction is opened, so
  // each step commits by itself.
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &upsert, nullptr);
  int i = 0;
  for (auto _ : state) {
    // The 5 is the length of the key in bytes. SQLITE_STATIC makes SQLite keep the pointer without
    // copying, which a string literal allows because it outlives the statement.
    sqlite3_bind_text(upsert, 1, "LEVEL", 5, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++i);
    sqlite3_step(upsert);
    // A stepped statement must be reset before new values can be bound to it.
    sqlite3_reset(upsert);
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_KeyValueStoreSetInt_Bare);

void BM_KeyValueStoreSetInt(benchmark::State& state) {
  eng::KeyValueStore store(scratchDatabase("store.sqlite"));
  int i = 0;
  // The value grows with each call, so no write repeats the one before, just as in the bare twin.
  for (auto _ : state) store.setInt("LEVEL", ++i);
}
BENCHMARK(BM_KeyValueStoreSetInt);

void BM_KeyValueStoreGetInt(benchmark::State& state) {
  eng::KeyValueStore store(scratchDatabase("get.sqlite"));
  // Written once before the loop, so the reads look up a key that exists.
  store.setInt("LEVEL", 3);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("LEVEL", 0));
}
BENCHMARK(BM_KeyValueStoreGetInt);

// What the settings panel does on a toggle: a few values, then a flush.
void BM_KeyValueStoreToggleAndFlush(benchmark::State& state) {
  eng::KeyValueStore store(scratchDatabase("flush.sqlite"));
  bool on = false;
  for (auto _ : state) {
    // Flipping first makes all three values differ from the last iteration's: the volume
    // alternates between 0.7 and 0.
    on = !on;
    store.setBool("bMusic", on);
    store.setBool("bMusicClicked", on);
    store.setFloat("volumeBgMusic", on ? 0.7f : 0.f);
    store.flush();
  }
}
BENCHMARK(BM_KeyValueStoreToggleAndFlush);

}  // namespace
