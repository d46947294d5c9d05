/*
 * Walks a slash-separated path one name at a time, using each child found as the parent for the
 * next lookup.
 */
#include "engine/scene/NodePath.h"

#include <string>

#include "engine/scene/Node.h"

namespace eng {

Node* findNodeByPath(const Node* from, std::string_view path) {
  if (!from || path.empty()) return nullptr;
  const Node* node = from;
  size_t start = 0;
  while (true) {
    const size_t end = path.find('/', start);
    const std::string_view name = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    // For "a/" the second start equals the path's length, where substr gives an empty part.
    if (name.empty()) return nullptr;
    node = node->getChildByName(std::string(name));
    if (!node) return nullptr;
    if (end == std::string_view::npos) return const_cast<Node*>(node);
    start = end + 1;
  }
}

}  // namespace eng
