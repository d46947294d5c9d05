#pragma once
// Loads scene documents (docs/formats.md, "Scene documents"): the node
// tree and the timeline that the asset build writes at the game's ".csb"
// paths.
//
//   RefPtr<Node> root = SceneDocument::load("res/Home.csb");
//   auto* pages = findNodeByPath(root, "PageView_1");
//   RefPtr<ActionTimeline> clouds = SceneDocument::loadTimeline("res/Home.csb");
//
// A malformed document (not JSON, a wrong key type, an unknown node type,
// a document nested in itself, too deep) logs one line with the path and
// the reason and gives nullptr. A picture, font or particle file that is
// missing logs once and leaves its node empty; the tree is still built.

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/ActionTimeline.h"

namespace eng {

class SceneDocument {
 public:
  // The tree of the document at `path` under the asset root.
  static RefPtr<Node> load(const std::string& path);
  // The same from text in memory; `path` names it in log lines, and
  // nested documents are read from files as with load().
  static RefPtr<Node> loadFromString(const std::string& text, const std::string& path);

  // A new timeline of the document at `path` (each call gives its own);
  // nullptr when the document is malformed. A document without a timeline
  // gives an empty one (no tracks, duration 0).
  static RefPtr<ActionTimeline> loadTimeline(const std::string& path);
  static RefPtr<ActionTimeline> loadTimelineFromString(const std::string& text, const std::string& path);
};

// The node at `path` below `root`: child names separated by "/"
// ("Root_Node/PageView_1" from the layer; "dad/LoadingBar" from the root).
// nullptr when a step is missing. An empty path gives `root`.
Node* findNodeByPath(Node* root, const std::string& path);

template <class T>
T* findNodeByPath(Node* root, const std::string& path) {
  return dynamic_cast<T*>(findNodeByPath(root, path));
}

}  // namespace eng
