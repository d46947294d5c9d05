/*
 * Checks a scene document in stages, each relying on the one before. An index of the built asset
 * root supplies the files and atlas frames a document may name, and a manifest supplies what the
 * game looks up. The document's tree is first walked for structure and references, then loaded by
 * the engine with its log captured, and last searched for the manifest's nodes, types, tags, child
 * counts and animations. The tree walk has to come first, because the later searches assume that
 * nodes are JSON objects. The first fault found ends the check with a BuildError.
 */
#include "assetc/SceneDocument.h"

#include <filesystem>
#include <sstream>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"
#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scenefile/SceneDocument.h"

namespace assetc {

namespace fs = std::filesystem;

namespace {

// Spelling and case must match exactly; checkNode refuses a type that is not in this set, so a new
// node type has to be added here before documents can use it.
const std::set<std::string> kNodeTypes = {"node",     "sprite",     "image",      "button",     "checkBox",  "radioButton",
                                          "pageView", "listView",   "scrollView", "loadingBar", "textBMFont",
                                          "particle", "document"};
// Keys that may hold an image reference. checkNode looks for them on nodes of every type, so a
// stray "pressed" on a plain node must still name an existing picture.
const std::vector<std::string> kImageKeys = {"image",      "normal",  "pressed",           "disabled",
                                             "background", "backgroundSelected", "cross", "backgroundDisabled",
                                             "crossDisabled"};
// The order matters to findPath: where two children share a name, one in "children" is found
// before one in "pages" or "items".
const std::vector<std::string> kChildLists = {"children", "pages", "items"};

// Gives "" for an unnamed node, a name that is not a string, or a value that is no object, so
// callers can ask without testing first.
std::string nodeName(const rapidjson::Value& node) {
  if (node.IsObject() && node.HasMember("name") && node["name"].IsString()) return node["name"].GetString();
  return "";
}

// Calls visit(child) for every direct child, in all three child lists.
template <typename Visit>
void forEachChild(const rapidjson::Value& node, Visit visit) {
  // The node must be a JSON object, which RapidJSON's FindMember asserts. checkNode has made sure
  // of that for the whole tree before the manifest searches come here.
  for (const std::string& list : kChildLists) {
    auto member = node.FindMember(list.c_str());
    if (member == node.MemberEnd() || !member->value.IsArray()) continue;
    for (const auto& child : member->value.GetArray()) visit(child);
  }
}

// "dad/Node_1" gives "dad" and "Node_1", and an empty path gives no parts. A doubled slash leaves
// an empty part between; a trailing slash adds none.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::istringstream in(path);
  std::string part;
  while (std::getline(in, part, '/')) parts.push_back(part);
  return parts;
}

// Walks the tree depth first and throws at the first fault. The text passed along as "where" grows
// with the descent, so a message reads like "node dad/LoadingBar.image: ...". Holds the index by
// reference, so the index must outlive the checker.
class DocumentChecker {
 public:
  DocumentChecker(const std::string& file, const AssetIndex& assets) : _file(file), _assets(assets) {}

  void checkNode(const rapidjson::Value& node, const std::string& where, int depth) {
    // The root is depth 0, so a node at depth 64 still passes and one at 65 fails. The limit also
    // bounds this function's recursion.
    if (depth > 64) fail(where, "the tree is more than 64 levels deep");
    if (!node.IsObject()) fail(where, "a node must be a JSON object");
    const std::string type = requireString(node, "type", _file);
    if (!kNodeTypes.count(type)) fail(where, "unknown node type \"" + type + "\"");
    for (const std::string& key : kImageKeys) {
      auto member = node.FindMember(key.c_str());
      if (member != node.MemberEnd()) checkImage(member->value, where + "." + key);
    }
    if (type == "textBMFont") checkFile(requireString(node, "font", _file), where + ".font");
    if (type == "particle") checkFile(requireString(node, "file", _file), where + ".file");
    if (type == "document") checkFile(requireString(node, "file", _file), where + ".file");
    // Stricter than forEachChild, which skips a child list that is not an array: here that is an
    // error, so nothing is silently left out of the later searches.
    for (const std::string& list : kChildLists) {
      auto member = node.FindMember(list.c_str());
      if (member == node.MemberEnd()) continue;
      if (!member->value.IsArray()) fail(where, "\"" + list + "\" must be a list of nodes");
      for (const auto& child : member->value.GetArray()) checkNode(child, where + "/" + (nodeName(child).empty() ? "(unnamed)" : nodeName(child)), depth + 1);
    }
  }

  // Accepts three forms: "a.png", {"file": "a.png"} and {"frame": "a"}. The first two are looked
  // up on disk, the third among the atlas frames. If an object has both string keys, "file"
  // decides and "frame" is not looked at.
  void checkImage(const rapidjson::Value& reference, const std::string& where) {
    if (reference.IsString()) {
      checkFile(reference.GetString(), where);
    } else if (reference.IsObject() && reference.HasMember("file") && reference["file"].IsString()) {
      checkFile(reference["file"].GetString(), where);
    } else if (reference.IsObject() && reference.HasMember("frame") && reference["frame"].IsString()) {
      const std::string frame = reference["frame"].GetString();
      if (!_assets.frames.count(frame)) fail(where, "names the sprite frame \"" + frame + "\", which no atlas holds");
    } else {
      fail(where, "an image reference is a path, {\"file\": path} or {\"frame\": name}");
    }
  }

  void checkFile(const std::string& path, const std::string& where) {
    if (!_assets.hasFile(path)) fail(where, "names \"" + path + "\", which the asset build does not make");
  }

  // Must not return: the checks above carry on as if their condition held, for example reading
  // members right after the test that the node is an object.
  [[noreturn]] void fail(const std::string& where, const std::string& reason) const {
    throw BuildError(_file, "node " + where + ": " + reason);
  }

 private:
  std::string _file;
  const AssetIndex& _assets;
};

// The node at a path of names (see the header), or nullptr.
const rapidjson::Value* findPath(const rapidjson::Value& root, const std::string& path) {
  // The root's own name may lead the path. With a root named "Scene", both "Scene/dad" and "dad"
  // reach its child "dad". If the path's first part equals the root's name it always means the
  // root, even when a child has that name too. An empty path gives the root.
  const std::vector<std::string> parts = splitPath(path);
  const rapidjson::Value* node = &root;
  const size_t first = !parts.empty() && nodeName(root) == parts[0] ? 1 : 0;
  for (size_t i = first; i < parts.size() && node; ++i) {
    const rapidjson::Value* next = nullptr;
    // The first child of the name wins, and the search does not come back to try a second one if
    // the rest of the path is missing below it. The pointer refers into the parsed document and is
    // valid as long as that is.
    forEachChild(*node, [&](const rapidjson::Value& child) {
      if (!next && nodeName(child) == parts[i]) next = &child;
    });
    node = next;
  }
  return node;
}

// The game reads documents with this loader, after loading the atlases;
// what it complains about, the game would show as an empty or missing node.
void loadWithEngine(const std::string& text, const std::string& file, const AssetIndex& assets) {
  // Set before anything is loaded, since the atlas paths in the index are relative to this root.
  eng::FileUtils::getInstance()->setAssetRoot(assets.root);
  const std::string deployment = assets.root + "/deployment.json";
  if (fs::exists(deployment)) {
    const auto parts = eng::DeploymentSettings::loadFromFile(deployment).textureKeyParts();
    // Without key parts in the settings the loop does not run at all. With them, the four parts
    // are in place before the atlases are loaded.
    for (int i = 0; parts && i < 4; ++i) {
      eng::TextureCache::getInstance()->setEncryptionKeyPart(i, (*parts)[static_cast<size_t>(i)]);
    }
  }
  eng::setStderrLogging(false);
  // Collects what the engine logs from here on, while printing to stderr is off; both the atlas
  // failure below and the normal path turn printing on again.
  eng::LogCapture log;
  for (const std::string& atlas : assets.atlases) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
  // Checked before the document is loaded, so an atlas's complaint is not blamed on the document.
  // Once past this point the log is empty, and later lines come from the document.
  if (!log.lines().empty()) {
    eng::setStderrLogging(true);
    throw BuildError(file, "an atlas does not load: " + log.lines().front());
  }
  // The tree is built for the complaints it causes and is let go at the end of this function; the
  // manifest is checked on the JSON, not on these nodes.
  const eng::RefPtr<eng::Node> tree = eng::SceneDocument::loadFromString(text, file);
  eng::setStderrLogging(true);
  // Whether each named file exists was checked above; the loader also says
  // "not found" for kinds it cannot open yet (it reports fonts that way
  // until bitmap-font labels exist), which is not the document's fault.
  for (const std::string& line : log.lines()) {
    if (line.find(" not found; node ") == std::string::npos) {
      throw BuildError(file, "the engine's loader says: " + line);
    }
  }
  // Comes after the log lines, so that a specific complaint is preferred to this general one.
  if (!tree) throw BuildError(file, "the engine's loader refuses the document");
}

}  // namespace

// Keeps lookups below the root. An absolute path would replace the root when joined: root /
// "/tmp/a.png" is "/tmp/a.png". Any ".." is refused, even inside a name such as "a..b.png", and a
// folder does not count as a file.
bool AssetIndex::hasFile(const std::string& relativePath) const {
  if (relativePath.empty() || relativePath[0] == '/' || relativePath.find("..") != std::string::npos) return false;
  return fs::is_regular_file(fs::path(root) / relativePath);
}

// A root that is not a folder gives an index without frames or atlases instead of an error;
// references in a document then fail one by one in the checker.
AssetIndex indexAssetRoot(const std::string& root) {
  AssetIndex index;
  index.root = root;
  if (!fs::is_directory(root)) return index;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".plist") continue;
    std::string error;
    auto dict = eng::parsePlistDictionary(readTextFile(entry.path().string()), &error);
    if (!dict) continue;  // not every plist is an atlas; particle files are checked on their own
    auto frames = dict->find("frames");
    // A plist counts as an atlas when its "frames" entry is a map; anything else is passed over,
    // whatever its file name.
    if (frames == dict->end() || frames->second.getType() != eng::Value::Type::Map) continue;
    // Frame names of all atlases share one set, so a document's frame reference is not tied to a
    // particular atlas, and a name held by two atlases is stored once.
    for (const auto& [name, frame] : frames->second.asValueMap()) index.frames.insert(name);
    index.atlases.push_back(fs::relative(entry.path(), root).string());
  }
  return index;
}

SceneManifest readSceneManifest(const std::string& path) {
  rapidjson::Document doc = readJsonFile(path);
  if (!doc.IsObject()) throw BuildError(path, "a scene manifest is a JSON object");
  SceneManifest manifest;
  manifest.nodes = stringList(doc, "nodes", path);
  manifest.animations = stringList(doc, "animations", path);
  if (doc.HasMember("types")) {
    if (!doc["types"].IsObject()) throw BuildError(path, "\"types\" must map node paths to node types");
    for (const auto& m : doc["types"].GetObject()) {
      if (!m.value.IsString()) throw BuildError(path, "\"types\" must map node paths to node types");
      manifest.types[m.name.GetString()] = m.value.GetString();
    }
  }
  if (doc.HasMember("tags")) {
    if (!doc["tags"].IsObject()) throw BuildError(path, "\"tags\" must map parent paths to lists of tags");
    for (const auto& m : doc["tags"].GetObject()) {
      if (!m.value.IsArray()) throw BuildError(path, "\"tags\" must map parent paths to lists of tags");
      for (const auto& tag : m.value.GetArray()) {
        if (!tag.IsInt()) throw BuildError(path, "tags are integers");
        // The entry is created by its first tag, so a parent with an empty list leaves none, and
        // checkSceneDocument will not look for that parent.
        manifest.tags[m.name.GetString()].push_back(tag.GetInt());
      }
    }
  }
  if (doc.HasMember("childCounts")) {
    const char* form = "\"childCounts\" lists {\"parent\", \"named\" or \"notNamed\", \"atLeast\"}";
    if (!doc["childCounts"].IsArray()) throw BuildError(path, form);
    for (const auto& entry : doc["childCounts"].GetArray()) {
      // The last comparison demands exactly one of "named" and "notNamed": with both present or
      // both absent its two sides are equal, and the entry is refused.
      if (!entry.IsObject() || !entry.HasMember("parent") || !entry["parent"].IsString() || !entry.HasMember("atLeast") ||
          !entry["atLeast"].IsInt() || entry.HasMember("named") == entry.HasMember("notNamed")) {
        throw BuildError(path, form);
      }
      ChildCount count;
      count.parent = entry["parent"].GetString();
      count.named = entry.HasMember("named");
      const rapidjson::Value& name = count.named ? entry["named"] : entry["notNamed"];
      if (!name.IsString()) throw BuildError(path, form);
      count.name = name.GetString();
      count.atLeast = entry["atLeast"].GetInt();
      manifest.childCounts.push_back(count);
    }
  }
  return manifest;
}

void checkSceneDocument(const std::string& text, const std::string& file, const AssetIndex& assets,
                        const SceneManifest& manifest) {
  // Must live until the end of the function: root and the nodes findPath returns are references
  // and pointers into it.
  rapidjson::Document doc = parseJsonText(text, file);
  if (!doc.IsObject() || requireString(doc, "format", file) != "tinygarage-scene") {
    throw BuildError(file, "not a scene document: \"format\" must be \"tinygarage-scene\"");
  }
  const auto& version = requireMember(doc, "version", file);
  if (!version.IsInt() || version.GetInt() != 1) throw BuildError(file, "\"version\" must be 1");
  const rapidjson::Value& root = requireMember(doc, "root", file);
  DocumentChecker checker(file, assets);
  // Has to precede the engine and the manifest. It gives precise messages for missing files, which
  // loadWithEngine then lets pass in the log, and it establishes the object structure that
  // forEachChild needs.
  checker.checkNode(root, nodeName(root).empty() ? "(root)" : nodeName(root), 0);
  loadWithEngine(text, file, assets);

  for (const std::string& path : manifest.nodes) {
    if (!findPath(root, path)) throw BuildError(file, "lacks the node \"" + path + "\" that the game looks up");
  }
  // A path listed here must exist even if "nodes" does not mention it.
  for (const auto& [path, type] : manifest.types) {
    const rapidjson::Value* node = findPath(root, path);
    if (!node) throw BuildError(file, "lacks the node \"" + path + "\" that the game looks up");
    if (requireString(*node, "type", file) != type) {
      throw BuildError(file, "node \"" + path + "\" must be a " + type);
    }
  }
  for (const auto& [parentPath, tags] : manifest.tags) {
    const rapidjson::Value* parent = parentPath.empty() ? &root : findPath(root, parentPath);
    if (!parent) throw BuildError(file, "lacks the node \"" + parentPath + "\" that the game looks up");
    for (int tag : tags) {
      bool found = false;
      // Looks at direct children only. A child without a tag, or with one that is not an integer,
      // matches nothing.
      forEachChild(*parent, [&](const rapidjson::Value& child) {
        found |= child.IsObject() && child.HasMember("tag") && child["tag"].IsInt() && child["tag"].GetInt() == tag;
      });
      if (!found) {
        throw BuildError(file, "lacks a child with tag " + std::to_string(tag) + " under \"" +
                                   (parentPath.empty() ? std::string("(root)") : parentPath) + "\"");
      }
    }
  }
  for (const ChildCount& count : manifest.childCounts) {
    const rapidjson::Value* parent = count.parent.empty() ? &root : findPath(root, count.parent);
    if (!parent) throw BuildError(file, "lacks the node \"" + count.parent + "\" that the game looks up");
    int found = 0;
    // Counts a child when "has the name" equals "should have the name". For notNamed "vatcan",
    // children "vatcan", "lid" and an unnamed one give 2, because an unnamed child also counts as
    // not having the name.
    forEachChild(*parent, [&](const rapidjson::Value& child) { found += (nodeName(child) == count.name) == count.named; });
    if (found < count.atLeast) {
      throw BuildError(file, "has " + std::to_string(found) + " children " + (count.named ? "named" : "not named") +
                                 " \"" + count.name + "\" under \"" + count.parent + "\"; the game needs at least " +
                                 std::to_string(count.atLeast));
    }
  }
  // A document without a timeline leaves this set empty, which is an error only if the manifest
  // asks for an animation.
  std::set<std::string> animations;
  if (doc.HasMember("timeline") && doc["timeline"].IsObject() && doc["timeline"].HasMember("animations") &&
      doc["timeline"]["animations"].IsArray()) {
    for (const auto& a : doc["timeline"]["animations"].GetArray()) {
      if (a.IsObject() && a.HasMember("name") && a["name"].IsString()) animations.insert(a["name"].GetString());
    }
  }
  for (const std::string& name : manifest.animations) {
    if (!animations.count(name)) throw BuildError(file, "lacks the timeline animation \"" + name + "\"");
  }
}

}  // namespace assetc
