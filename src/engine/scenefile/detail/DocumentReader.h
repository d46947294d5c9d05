#pragma once
// Builds the node tree of one scene document, and of the documents nested
// in it. One reader serves one top-level load: it remembers which documents
// are open (to refuse a document nested in itself) and which missing files
// it has already reported.

#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/detail/JsonFields.h"

namespace eng {

class DocumentReader {
 public:
  // Documents nested deeper than this are refused; so are node trees deeper
  // than kMaxNodeDepth inside one document.
  static constexpr int kMaxDocumentDepth = 8;
  static constexpr int kMaxNodeDepth = 64;

  // Reads a nested document's text; nullopt when it cannot be read.
  using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
  explicit DocumentReader(FileReader readFile);

  // The tree of the document `text`, named `path` in log lines; nullptr,
  // after one log line, when the document is malformed.
  RefPtr<Node> readDocument(const std::string& text, const std::string& path);

  // For the node builders:
  // Builds the node described by `json` and its children; nullptr on error.
  RefPtr<Node> buildNode(const rapidjson::Value& json, const std::string& where);
  // Logs once per path that a file a node refers to is missing.
  void reportMissing(const std::string& kind, const std::string& file, const std::string& nodeName);
  // The root of the nested document at `path`, or a plain empty node when
  // the file is missing; nullptr (with the error set) when it is refused.
  RefPtr<Node> readNestedDocument(const std::string& path, const std::string& where);
  std::string& error() { return _error; }

 private:
  RefPtr<Node> readDocumentRoot(const std::string& text, const std::string& path);
  RefPtr<Node> buildDocumentRoot(const std::string& text, const std::string& path);

  FileReader _readFile;
  std::vector<std::string> _openDocuments;  // the nesting chain, outermost first
  std::set<std::string> _reportedMissing;
  std::string _error;  // the first error of the current top-level document
  int _nodeDepth = 0;
};

// Parses `text` as the JSON of a scene document; false with `error` set
// when it is not JSON or not a scene document of a known version.
bool parseSceneJson(const std::string& text, rapidjson::Document& out, std::string& error);

}  // namespace eng
