/*
 * Turns scene document text into a node tree or a timeline. The path-based loaders read the file
 * and pass its text to the string-based ones, which use the path for log lines. Tree and timeline
 * are loaded independently, so a caller wanting both reads the document twice and binds the
 * timeline to the tree itself.
 */
#include "engine/scenefile/SceneDocument.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scenefile/detail/DocumentReader.h"
#include "engine/scenefile/detail/TimelineReader.h"

namespace eng {

namespace {

// Scene documents are small; anything near this is not one.
constexpr size_t kMaxDocumentBytes = 16u * 1024u * 1024u;

std::optional<std::string> readDocumentFile(const std::string& path) {
  return FileUtils::getInstance()->getDataFromFile(path, kMaxDocumentBytes);
}

}  // namespace

RefPtr<Node> SceneDocument::load(const std::string& path) {
  std::optional<std::string> text = readDocumentFile(path);
  if (!text) {
    log("SceneDocument %s: cannot be read; nothing loaded", path.c_str());
    return nullptr;
  }
  return loadFromString(*text, path);
}

RefPtr<Node> SceneDocument::loadFromString(const std::string& text, const std::string& path) {
  // The reader gets the same file function, so documents nested in this one are read under the
  // same size limit.
  DocumentReader reader(readDocumentFile);
  return reader.readDocument(text, path);
}

RefPtr<ActionTimeline> SceneDocument::loadTimeline(const std::string& path) {
  std::optional<std::string> text = readDocumentFile(path);
  if (!text) {
    log("SceneDocument %s: cannot be read; no timeline", path.c_str());
    return nullptr;
  }
  return loadTimelineFromString(*text, path);
}

RefPtr<ActionTimeline> SceneDocument::loadTimelineFromString(const std::string& text, const std::string& path) {
  rapidjson::Document json;
  std::string error;
  TimelineDefinition definition;
  if (parseSceneJson(text, json, error)) {
    const rapidjson::Value* timeline = jsonMember(json, "timeline");
    // Without a "timeline" member the definition keeps its defaults, giving an empty timeline; a
    // failed parse or read falls through to the shared log line.
    if (!timeline || readTimeline(*timeline, definition, error))
      return ActionTimeline::create(definition);
  }
  log("SceneDocument %s: %s; no timeline", path.c_str(), error.c_str());
  return nullptr;
}

// Empty steps are skipped, so "a//b" and "/a/b" both mean "a/b". For "dad/LoadingBar" the first
// step takes "dad", the second starts at index 4 and runs to the end.
Node* findNodeByPath(Node* root, const std::string& path) {
  Node* node = root;
  size_t start = 0;
  while (node && start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) node = node->getChildByName(path.substr(start, slash - start));
    start = slash + 1;
  }
  return node;
}

}  // namespace eng
