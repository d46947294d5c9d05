#pragma once
// Finding a node by its names below another: "mou_Front/cc2" is the child
// named "cc2" of the child named "mou_Front". Scene files name their nodes,
// and scenes look them up by these paths.

#include <string_view>

namespace eng {

class Node;

// The node at `path` below `from`: names separated by '/', each one among
// the previous node's children (the first child of that name). nullptr when
// `from` is null, a part is missing, or the path is empty or has an empty
// part ("a//b", "/a", "a/"). Quiet: the caller knows whether a missing
// node is worth a log line.
Node* findNodeByPath(const Node* from, std::string_view path);

}  // namespace eng
