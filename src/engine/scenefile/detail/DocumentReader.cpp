/*
 * Turns scene JSON into a node tree by recursion. readDocument clears the error and has the text
 * parsed, then buildNode picks a builder by type, applies the shared properties and descends into
 * the children. Builders call back into the reader for list items and nested documents, so the
 * chain of open documents, the node depth and the single error string are shared by the whole
 * recursion. Once the error is set, the calls unwind with nullptr.
 */
#include "engine/scenefile/detail/DocumentReader.h"

#include <algorithm>

#include <rapidjson/error/en.h>

#include "engine/core/Log.h"
#include "engine/scenefile/detail/NodeBuilders.h"
#include "engine/scenefile/detail/NodeProperties.h"

namespace eng {

// `error` must be empty on entry: JsonFields keeps an error that is already there, and the check
// after the reads takes it for a failure.
bool parseSceneJson(const std::string& text, rapidjson::Document& out, std::string& error) {
  // Iterative parsing: deeply nested input must not exhaust the stack.
  out.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (out.HasParseError()) {
    error = std::string("not JSON (") + rapidjson::GetParseError_En(out.GetParseError()) + " at byte " +
            std::to_string(out.GetErrorOffset()) + ")";
    return false;
  }
  if (!out.IsObject()) {
    error = "the document is not a JSON object";
    return false;
  }
  // Absent keys fail through these defaults: an empty format and version 0 are both refused below.
  std::string format;
  int version = 0;
  JsonFields top(out, "document", error);
  top.read("format", format);
  top.read("version", version);
  if (!error.empty()) return false;
  if (format != "tinygarage-scene") {
    error = "\"format\" is not \"tinygarage-scene\"";
    return false;
  }
  if (version != 1) {
    error = "version " + std::to_string(version) + " is not known (this reader knows 1)";
    return false;
  }
  return true;
}

DocumentReader::DocumentReader(FileReader readFile) : _readFile(std::move(readFile)) {}

RefPtr<Node> DocumentReader::readDocument(const std::string& text, const std::string& path) {
  _error.clear();
  RefPtr<Node> root = readDocumentRoot(text, path);
  if (!root) {
    log("SceneDocument %s: %s; nothing loaded", path.c_str(), _error.c_str());
    return nullptr;
  }
  return root;
}

// buildDocumentRoot has removed its own path by the time it returns, so a chain that is not empty
// means this document was nested.
RefPtr<Node> DocumentReader::readDocumentRoot(const std::string& text, const std::string& path) {
  RefPtr<Node> root = buildDocumentRoot(text, path);
  // An error inside a nested document names that document.
  if (!root && !_openDocuments.empty()) _error = "in " + path + ": " + _error;
  return root;
}

RefPtr<Node> DocumentReader::buildDocumentRoot(const std::string& text, const std::string& path) {
  rapidjson::Document json;
  if (!parseSceneJson(text, json, _error)) return nullptr;
  const rapidjson::Value* rootJson = jsonMember(json, "root");
  if (!rootJson) {
    _error = "no \"root\" node";
    return nullptr;
  }
  _openDocuments.push_back(path);
  // Each document counts its nodes from zero, and the enclosing document gets its own count back
  // afterwards.
  int savedDepth = std::exchange(_nodeDepth, 0);
  RefPtr<Node> root = buildNode(*rootJson, "root");
  _nodeDepth = savedDepth;
  _openDocuments.pop_back();
  return _error.empty() ? root : nullptr;
}

RefPtr<Node> DocumentReader::readNestedDocument(const std::string& path, const std::string& where) {
  // Only documents still being built are in the chain, so using one file twice side by side is
  // allowed.
  if (std::find(_openDocuments.begin(), _openDocuments.end(), path) != _openDocuments.end()) {
    std::string chain;
    for (const auto& open : _openDocuments) chain += open + " -> ";
    _error = where + " nests " + path + " inside itself (" + chain + path + ")";
    return nullptr;
  }
  // The top-level document counts too: with a limit of 8, the ninth open document is refused.
  if (int(_openDocuments.size()) >= kMaxDocumentDepth) {
    _error = where + " nests documents more than " + std::to_string(kMaxDocumentDepth) + " deep";
    return nullptr;
  }
  std::optional<std::string> text = _readFile ? _readFile(path) : std::nullopt;
  if (!text) {
    reportMissing("document", path, "");
    return Node::create();
  }
  return readDocumentRoot(*text, path);
}

RefPtr<Node> DocumentReader::buildNode(const rapidjson::Value& json, const std::string& where) {
  if (!_error.empty()) return nullptr;
  if (!json.IsObject()) {
    _error = where + " must be a node object";
    return nullptr;
  }
  if (_nodeDepth >= kMaxNodeDepth) {
    _error = where + " is nested more than " + std::to_string(kMaxNodeDepth) + " nodes deep";
    return nullptr;
  }
  JsonFields fields(json, where, _error);
  std::string type;
  fields.read("type", type);
  const NodeBuilder builder = findNodeBuilder(type);
  // A mistyped "type" has already set an error, which is kept; an absent one arrives here as an
  // empty name.
  if (!builder) {
    if (_error.empty()) _error = where + ".type \"" + type + "\" is not a known node type";
    return nullptr;
  }
  // Nothing may return before the matching decrement, or later siblings would start too deep.
  ++_nodeDepth;
  RefPtr<Node> node = builder(fields, *this);
  // Shared keys come after the builder, so they override what it set, such as a sprite's centred
  // anchor.
  if (node && _error.empty()) applyNodeProperties(fields, *node);
  if (node && _error.empty()) {
    if (const rapidjson::Value* children = fields.array("children")) {
      for (rapidjson::SizeType i = 0; i < children->Size() && _error.empty(); ++i) {
        RefPtr<Node> child = buildNode((*children)[i], where + ".children[" + std::to_string(i) + "]");
        if (child) node->addChild(child, child->getLocalZOrder());
      }
    }
  }
  --_nodeDepth;
  return _error.empty() ? node : nullptr;
}

void DocumentReader::reportMissing(const std::string& kind, const std::string& file, const std::string& nodeName) {
  if (!_reportedMissing.insert(kind + ":" + file).second) return;
  const std::string& document = _openDocuments.empty() ? std::string() : _openDocuments.back();
  log("SceneDocument %s: %s %s not found; node \"%s\" stays empty", document.c_str(), kind.c_str(), file.c_str(),
      nodeName.c_str());
}

}  // namespace eng
