/*
 * Runs checkSkeletonJson over short skeleton texts and compares the reason of its BuildError with
 * an expected fragment. No files are read, since the known regions are passed in as a set of
 * names. One parameterised test serves accepted and refused cases alike: the reason stays empty
 * when nothing is thrown.
 */
#include "assetc/SkeletonSource.h"

#include <gtest/gtest.h>

#include "assetc/BuildError.h"

namespace assetc {
namespace {

struct SkeletonCase {
  const char* name;
  const char* json;
  const char* reason;  // empty: the skeleton is accepted
};

void PrintTo(const SkeletonCase& c, std::ostream* os) { *os << c.name; }

class SkeletonSourceTest : public testing::TestWithParam<SkeletonCase> {};

TEST_P(SkeletonSourceTest, ChecksBonesSlotsAndPictures) {
  // An attachment uses the region of its own name unless it names another: in Complete, body finds
  // body and bent points to ear. The attachment tail has no region here and is refused.
  const std::set<std::string> regions = {"body", "ear"};
  std::string reason;
  try {
    checkSkeletonJson(GetParam().json, "skeletons/x/skeleton.json", regions);
  } catch (const BuildError& error) {
    EXPECT_EQ(error.file(), "skeletons/x/skeleton.json");
    reason = error.reason();
  }
  if (std::string(GetParam().reason).empty()) {
    EXPECT_EQ(reason, "");
  } else {
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << "reason: " << reason;
  }
}

// In ParentListedLater the root does exist, but after its child: a parent must come earlier in the
// list than the bones that hang from it.
INSTANTIATE_TEST_SUITE_P(
    Skeletons, SkeletonSourceTest,
    testing::Values(
        SkeletonCase{"Complete",
                     R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
                         "slots": [{"name": "s", "bone": "b", "attachment": "body"}],
                         "skins": {"default": {"s": {"body": {}, "bent": {"region": "ear"}}}}})",
                     ""},
        SkeletonCase{"ParentListedLater", R"({"bones": [{"name": "b", "parent": "root"}, {"name": "root"}]})",
                     "parent \"root\""},
        SkeletonCase{"SlotOnUnknownBone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})",
                     "unknown bone \"x\""},
        SkeletonCase{"AttachmentWithoutPicture",
                     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                         "skins": {"default": {"s": {"tail": {}}}}})",
                     "\"tail.svg\""},
        SkeletonCase{"NoBones", R"({"slots": []})", "missing key \"bones\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assetc
