#pragma once
// One builder per node type of a scene document: it makes the node and
// reads the type's own keys (the shared keys and the children are read by
// the DocumentReader). A builder returns nullptr only with an error set.

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/detail/JsonFields.h"

namespace eng {

class DocumentReader;

using NodeBuilder = RefPtr<Node> (*)(JsonFields& fields, DocumentReader& reader);

// nullptr for a type name that is not known.
NodeBuilder findNodeBuilder(const std::string& type);

}  // namespace eng
