#pragma once
// Scene documents (JSON, written to the game's ".csb" paths) are checked
// against the built asset root and against a manifest of what the game
// looks up in them:
//
//   { "nodes": ["bg_1", "dad", "dad/LoadingBar", "dad/Node_1"],
//     "types": { "dad/LoadingBar": "loadingBar" },
//     "tags": { "": [330], "dad": [1, 2] },
//     "animations": ["animBegin"] }
//
// A node path is a chain of names from the root, each a direct child of
// the one before; a path may start with the root's own name. "tags" maps a
// parent path ("" is the root) to tags its direct children must carry.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetc {

// "childCounts": [{"parent": "NodeBg/NodeVatCan", "named": "vatcan", "atLeast": 11},
//                 {"parent": "NodeBg/NodeVatCan", "notNamed": "vatcan", "atLeast": 11}]
// A game that takes every child of a node of one name (or of any other
// name) and needs at least so many of them.
struct ChildCount {
  std::string parent;
  std::string name;
  bool named = true;  // false: children of any other name
  int atLeast = 0;
};

struct SceneManifest {
  std::vector<std::string> nodes;
  std::vector<ChildCount> childCounts;
  std::map<std::string, std::string> types;
  std::map<std::string, std::vector<int>> tags;
  std::vector<std::string> animations;
};

SceneManifest readSceneManifest(const std::string& path);

// What a document may name: files under the asset root and frames of the
// atlases built there.
struct AssetIndex {
  std::string root;
  std::set<std::string> frames;
  std::vector<std::string> atlases;  // atlas plists, relative to root

  bool hasFile(const std::string& relativePath) const;
};

// Reads every atlas plist under root for its frame names.
AssetIndex indexAssetRoot(const std::string& root);

// Throws BuildError naming the document on a malformed document, a missing
// picture, frame, font, particle file or nested document, or a name, type,
// tag or animation of the manifest that the document lacks. Before the
// manifest, the engine's own loader reads the document from the asset root;
// a line it logs (a key of the wrong type, a picture it cannot open) is an
// error too.
void checkSceneDocument(const std::string& text, const std::string& nameForErrors, const AssetIndex& assets,
                        const SceneManifest& manifest);

}  // namespace assetc
