/*
 * Checks looking up a node by a slash-separated path, where each name is sought only among the
 * direct children of the node found before. The fixture builds a small tree that repeats one name
 * across levels and among siblings, and the tags tell those nodes apart. Each case then compares
 * the tag of the node found, or expects null.
 */
#include "engine/scene/NodePath.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"

namespace eng {
namespace {

// root
// ├── hill
// │   ├── wheel (tag 1)
// │   │   └── wheel (tag 2)   the same name one level down
// │   └── wheel (tag 3)       a second child of the same name
// └── sky
class NodePathTest : public testing::Test {
 protected:
  void SetUp() override {
    // These references end with SetUp; from then on the tree keeps its nodes alive through their
    // parents, starting at root.
    RefPtr<Node> hill = named("hill", 0), outer = named("wheel", 1), inner = named("wheel", 2);
    root->addChild(hill);
    hill->addChild(outer);
    outer->addChild(inner);
    hill->addChild(named("wheel", 3));
    root->addChild(named("sky", 0));
  }
  static RefPtr<Node> named(const std::string& name, int tag) {
    RefPtr<Node> node = Node::create();
    node->setName(name);
    node->setTag(tag);
    return node;
  }
  RefPtr<Node> root = Node::create();
};

struct PathCase {
  const char* name;
  const char* path;
  int tag;  // of the node found; -1 for none
};

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NodePathCaseTest : public NodePathTest, public testing::WithParamInterface<PathCase> {};

TEST_P(NodePathCaseTest, FindsEachNameAmongThePreviousNodesChildren) {
  Node* found = findNodeByPath(root, GetParam().path);
  if (GetParam().tag < 0) {
    EXPECT_EQ(found, nullptr);
  } else {
    // Stops the test on null, before the tag is read through the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getTag(), GetParam().tag);
  }
}

// "hill/wheel" gives tag 1, not 3, so the first of two equally named children wins. "wheel" alone
// fails because root has no such direct child.
INSTANTIATE_TEST_SUITE_P(Paths, NodePathCaseTest,
                         testing::Values(PathCase{"OneName", "sky", 0}, PathCase{"TwoNames", "hill/wheel", 1},
                                         PathCase{"ThreeNamesTheSameTwice", "hill/wheel/wheel", 2},
                                         PathCase{"NotSearchedDeeper", "wheel", -1},
                                         PathCase{"MissingLastPart", "hill/cloud", -1},
                                         PathCase{"MissingMiddlePart", "sky/wheel/wheel", -1},
                                         PathCase{"Empty", "", -1}, PathCase{"EmptyPart", "hill//wheel", -1},
                                         PathCase{"LeadingSlash", "/hill", -1},
                                         PathCase{"TrailingSlash", "hill/", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodePathTest, NoStartingNodeFindsNothing) { EXPECT_EQ(findNodeByPath(nullptr, "hill"), nullptr); }

}  // namespace
}  // namespace eng
