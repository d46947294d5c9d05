/*
 * Builds node trees and timelines from JSON scene documents and checks both what they contain and
 * how bad input is refused. A document comes either as text, with a name that serves only for the
 * log, or from a file under the asset root, which the fixture points at a temporary directory.
 * Malformed content, at any depth, gives a null result and a log line that names the document and
 * mostly the key at fault. A picture or nested document that is not found is milder: it is logged
 * and the rest of the tree is still built.
 */
#include "engine/scenefile/SceneDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../platform/TempDirectory.h"
#include "../ui/WidgetScene.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/TextBMFont.h"

namespace eng {
namespace {

// Puts a root node into a valid envelope. The text goes in unchecked, so a test may pass a faulty
// root and know that the envelope is not what gets refused.
std::string document(const std::string& root) {
  return R"({"format": "tinygarage-scene", "version": 1, "root": )" + root + "}";
}

// The asset root is a process-wide setting, so it is saved, pointed at the temporary directory and
// put back. Files written through `files` can then be loaded by the same relative path.
class SceneDocumentTest : public test::WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    savedRoot = FileUtils::getInstance()->getAssetRoot();
    FileUtils::getInstance()->setAssetRoot(files.path());
    // Three different sizes, none of them square, so a node that takes its size from the wrong
    // picture or swaps width and height is noticed.
    addPicture("doc/bg.png", 64, 32);
    addPicture("doc/button.png", 120, 40);
    addPicture("doc/bar.png", 300, 20);
  }
  void TearDown() override {
    // Restored before the members are destroyed, so the asset root never names a temporary
    // directory that is gone.
    FileUtils::getInstance()->setAssetRoot(savedRoot);
    WidgetScene::TearDown();
  }
  test::TempDirectory files;
  std::string savedRoot;
};

// One tree with many node types, shared by two tests. Names, tags and nesting are relied on by the
// lookups as well as by the property checks, so a change here affects both.
const char* kEveryType = R"({
  "type": "node", "name": "Root_Node", "tag": 330, "size": [1334, 750],
  "cascadeOpacity": true, "opacity": 128, "children": [
    { "type": "sprite", "name": "bg_1", "image": "doc/bg.png", "position": [667, 375], "zOrder": -1,
      "scale": [2, 3], "rotation": 15, "skew": [5, 0], "color": [255, 0, 0], "flipX": true },
    { "type": "image", "name": "rope", "image": "doc/bg.png", "size": [3, 200] },
    { "type": "button", "name": "btnNext", "tag": 234, "normal": "doc/button.png", "pressed": "doc/button.png",
      "zoomOnPress": true, "enabled": false },
    { "type": "checkBox", "name": "cbMusic", "background": "doc/bg.png", "cross": "doc/bg.png", "selected": true },
    { "type": "radioButton", "name": "flag", "background": "doc/bg.png" },
    { "type": "pageView", "name": "PageView_1", "size": [400, 300], "pages": [
        { "type": "node", "name": "page0", "children": [ { "type": "button", "name": "Bus", "normal": "doc/button.png" } ] },
        { "type": "node", "name": "page1" } ] },
    { "type": "listView", "name": "list", "size": [200, 100], "direction": "horizontal", "itemsMargin": 40,
      "bounce": true, "inertia": false, "scrollBarOpacity": 0,
      "items": [ { "type": "node", "name": "item0", "size": [50, 50] } ] },
    { "type": "scrollView", "name": "scroll", "size": [200, 100], "innerSize": [200, 500],
      "children": [ { "type": "node", "name": "inScroll" } ] },
    { "type": "node", "name": "dad", "visible": false, "children": [
        { "type": "loadingBar", "name": "LoadingBar", "image": "doc/bar.png", "percent": 37.5, "direction": "rightToLeft" } ] },
    { "type": "textBMFont", "name": "BMFtime", "text": "12" },
    { "type": "particle", "name": "sparkle", "file": "Par/none.plist" }
  ] })";

// Walks the tree type by type. Each lookup is asserted before its properties are read, because a
// null pointer would crash the test instead of failing it.
TEST_F(SceneDocumentTest, EveryNodeTypeBuildsWithItsProperties) {
  RefPtr<Node> root = SceneDocument::loadFromString(document(kEveryType), "every.csb");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getName(), "Root_Node");
  EXPECT_EQ(root->getTag(), 330);
  EXPECT_EQ(root->getContentSize(), (Size{1334.f, 750.f}));
  // The anchor depends on the type: a plain node has it at the corner, while the sprite below has
  // it in its middle. The document sets neither.
  EXPECT_EQ(root->getAnchorPoint(), (Vec2{0.f, 0.f}));

  auto* bg = root->getChildByName<Sprite>("bg_1");
  ASSERT_TRUE(bg);
  // No "size" is given for this sprite, so it comes from the picture. The scale does not change
  // it.
  EXPECT_EQ(bg->getContentSize(), (Size{64.f, 32.f}));
  EXPECT_EQ(bg->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(bg->getPosition(), (Vec2{667.f, 375.f}));
  EXPECT_EQ(bg->getScaleX(), 2.f);
  EXPECT_EQ(bg->getScaleY(), 3.f);
  EXPECT_EQ(bg->getRotation(), 15.f);
  EXPECT_EQ(bg->getSkewX(), 5.f);
  EXPECT_EQ(bg->getLocalZOrder(), -1);
  EXPECT_TRUE(bg->isFlippedX());
  EXPECT_EQ(bg->getColor(), (Color3B{255, 0, 0}));
  EXPECT_EQ(bg->getDisplayedOpacity(), 128);  // cascaded from the root

  auto* rope = root->getChildByName<ui::ImageView>("rope");
  ASSERT_TRUE(rope);
  // Here "size" is given and wins over the picture's 64 x 32.
  EXPECT_EQ(rope->getContentSize(), (Size{3.f, 200.f}));

  auto* next = root->getChildByName<ui::Button>("btnNext");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->getTag(), 234);
  // Without a "size" the button takes that of its normal picture.
  EXPECT_EQ(next->getContentSize(), (Size{120.f, 40.f}));
  EXPECT_TRUE(next->isZoomOnPress());
  EXPECT_FALSE(next->isEnabled());

  auto* check = root->getChildByName<ui::CheckBox>("cbMusic");
  ASSERT_TRUE(check);
  EXPECT_TRUE(check->isSelected());
  EXPECT_TRUE(root->getChildByName<ui::RadioButton>("flag"));

  auto* pages = root->getChildByName<ui::PageView>("PageView_1");
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->getPageCount(), 2u);
  // Right after loading no page is current yet, although there are two. Code that uses this index
  // must allow for -1.
  EXPECT_EQ(pages->getCurrentPageIndex(), -1);
  // page1 has no size of its own and gets that of the page view.
  EXPECT_EQ(pages->getPage(1)->getContentSize(), (Size{400.f, 300.f}));

  auto* list = root->getChildByName<ui::ListView>("list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::Horizontal);
  EXPECT_EQ(list->getItems().size(), 1u);
  EXPECT_EQ(list->getItemsMargin(), 40.f);
  EXPECT_TRUE(list->isBounceEnabled());
  EXPECT_FALSE(list->isInertiaScrollEnabled());
  EXPECT_EQ(list->getScrollBarOpacity(), 0);

  auto* scroll = root->getChildByName<ui::ScrollView>("scroll");
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->getInnerContainerSize(), (Size{200.f, 500.f}));
  // Children of a scroll view are put into its inner container, so their parent is not the scroll
  // view itself.
  EXPECT_EQ(scroll->getInnerContainer()->getChildByName("inScroll")->getParent(), scroll->getInnerContainer());
  // The view is 100 high and the content 500, so the container's lower edge lies at 100 - 500 =
  // -400 when the top edges meet.
  EXPECT_EQ(scroll->getInnerContainerPosition().y, -400.f);  // shows the top

  // The bar is a grandchild, so it is looked up by a path with one name per level.
  auto* bar = findNodeByPath<ui::LoadingBar>(root, "dad/LoadingBar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->getPercent(), 37.5f);
  EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RightToLeft);
  EXPECT_FALSE(root->getChildByName("dad")->isVisible());

  auto* text = root->getChildByName<ui::TextBMFont>("BMFtime");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->getString(), "12");
  // No test file exists under Par here, so the node must be built even when its plist cannot be
  // found.
  EXPECT_TRUE(root->getChildByName("sparkle"));
}

TEST_F(SceneDocumentTest, LookupsByPathTagAndRecursiveName) {
  RefPtr<Node> root = SceneDocument::loadFromString(document(kEveryType), "every.csb");
  ASSERT_TRUE(root);
  RefPtr<Node> layer = Node::create();
  // Gives the tree a parent, since a path starts with the children of the node it is searched from
  // and leaves out that node's own name.
  layer->addChild(root, 1, "Root_Node");
  EXPECT_EQ(findNodeByPath(layer, "Root_Node/PageView_1"), root->getChildByName("PageView_1"));
  EXPECT_EQ(findNodeByPath(layer, "Root_Node/dad/LoadingBar")->getName(), "LoadingBar");
  // A name that matches nothing in the middle of a path gives null. The search does not skip it,
  // although a LoadingBar exists elsewhere.
  EXPECT_EQ(findNodeByPath(layer, "Root_Node/nothing/LoadingBar"), nullptr);
  EXPECT_EQ(findNodeByPath(layer, ""), layer.get());
  EXPECT_EQ(root->getChildByTag(234), root->getChildByName("btnNext"));
  // "Bus" sits on a page inside the page view's container: found anywhere under the root.
  Node* bus = root->findChildRecursive("Bus");
  ASSERT_TRUE(dynamic_cast<ui::Button*>(bus));
  EXPECT_EQ(bus->getParent()->getName(), "page0");
}

// Two sprites share one missing picture, and the button asks for a sprite frame by name instead of
// a file. Both kinds of miss leave the nodes in the tree without a picture.
TEST_F(SceneDocumentTest, MissingPictureLogsOnceAndLeavesTheNodeEmpty) {
  LogCapture capture;
  RefPtr<Node> root = SceneDocument::loadFromString(document(R"({ "type": "node", "children": [
      { "type": "sprite", "name": "a", "image": "doc/missing.png" },
      { "type": "sprite", "name": "b", "image": "doc/missing.png" },
      { "type": "button", "name": "c", "normal": { "frame": "no-such-frame" } } ] })"),
                                                    "missing.csb");
  ASSERT_TRUE(root);
  auto* a = root->getChildByName<Sprite>("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getSpriteFrame(), nullptr);
  EXPECT_TRUE(root->getChildByName<Sprite>("b"));
  EXPECT_FALSE(root->getChildByName<ui::Button>("c")->hasNormalPicture());
  // Counted per picture and not per node: a and b both ask for it, yet there is a single line.
  EXPECT_EQ(capture.count("SceneDocument missing.csb: picture doc/missing.png not found"), 1);
  EXPECT_EQ(capture.count("sprite frame no-such-frame not found"), 1);
}

// `text` is a std::string because many cases are put together by document() at run time, and
// `name` becomes part of the test's name, so it has to be a valid identifier.
struct MalformedCase {
  const char* name;
  std::string text;
  const char* reason;  // part of the log line
};

// The fixture is already a gtest test class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class MalformedDocumentTest : public SceneDocumentTest, public testing::WithParamInterface<MalformedCase> {};

// Null alone would not tell one refusal from another, so the log has to name the document and also
// give the case's own reason. The captured lines are printed on failure.
TEST_P(MalformedDocumentTest, LogsTheReasonAndGivesNothing) {
  LogCapture capture;
  EXPECT_EQ(SceneDocument::loadFromString(GetParam().text, "bad.csb"), nullptr);
  EXPECT_TRUE(capture.contains("SceneDocument bad.csb")) << testing::PrintToString(capture.lines());
  EXPECT_TRUE(capture.contains(GetParam().reason)) << testing::PrintToString(capture.lines());
}

// The first five cases break the envelope and are written out in full; the rest pass a faulty root
// to document(). Reasons such as root.children[0].tag are the path to the bad key, with the index
// of the child. Values out of range are refused, not clamped: an opacity of 300 gives no tree.
// badDirection includes a size so that the direction is its only fault.
INSTANTIATE_TEST_SUITE_P(
    Documents, MalformedDocumentTest,
    testing::Values(
        MalformedCase{"notJson", "{\"format\": ", "not JSON"},
        MalformedCase{"array", "[1, 2]", "not a JSON object"},
        MalformedCase{"wrongFormat", R"({"format": "other", "version": 1, "root": {"type": "node"}})", "format"},
        MalformedCase{"futureVersion", R"({"format": "tinygarage-scene", "version": 2, "root": {"type": "node"}})",
                      "version 2"},
        MalformedCase{"noRoot", R"({"format": "tinygarage-scene", "version": 1})", "no \"root\""},
        MalformedCase{"unknownType", document(R"({"type": "teapot"})"), "not a known node type"},
        MalformedCase{"positionNotPair", document(R"({"type": "node", "position": [1]})"), "root.position"},
        MalformedCase{"opacityTooBig", document(R"({"type": "node", "opacity": 300})"), "root.opacity"},
        MalformedCase{"childrenNotArray", document(R"({"type": "node", "children": {}})"), "root.children"},
        MalformedCase{"badChild", document(R"({"type": "node", "children": [{"type": "node", "tag": "x"}]})"),
                      "root.children[0].tag"},
        MalformedCase{"pageViewWithoutSize", document(R"({"type": "pageView"})"), "size"},
        MalformedCase{"badImage", document(R"({"type": "sprite", "image": {"url": "x"}})"), "root.image"},
        MalformedCase{"badDirection", document(R"({"type": "listView", "size": [1, 1], "direction": "up"})"),
                      "root.direction"}),
    [](const auto& info) { return std::string(info.param.name); });

// Copies a plist from the source tree into the temporary asset root, because the document names
// its file relative to that root.
TEST_F(SceneDocumentTest, ParticleNodeIsTheSystemOfItsPlist) {
  std::ifstream in(std::string(TG_SOURCE_DIR) + "/tests/fixtures/fx/ring.plist");
  std::stringstream plist;
  plist << in.rdbuf();
  files.write("Par/ring.plist", plist.str());
  RefPtr<Node> root = SceneDocument::loadFromString(
      document(R"({"type": "node", "children": [{"type": "particle", "name": "ring", "file": "Par/ring.plist",
                   "position": [5, 6]}]})"),
      "particles.csb");
  ASSERT_TRUE(root);
  auto* ring = root->getChildByName<ParticleSystem>("ring");
  ASSERT_TRUE(ring);
  // The mode is not in the document, so it shows that the plist was read. The position comes from
  // the document's own node.
  EXPECT_EQ(ring->getDef().mode, EmitterMode::Radius);
  EXPECT_EQ(ring->getPosition(), (Vec2{5.f, 6.f}));
}

// The nested root stands directly in place of the "document" node, with no wrapper between, so
// "deep" is its direct child. Keys given outside win over its own: the name is "Nested" and not
// "innerRoot", and the position is (10, 20) and not (1, 2).
TEST_F(SceneDocumentTest, NestedDocumentReplacesItsNodeAndTakesItsKeys) {
  files.write("res/Inner.csb", document(R"({"type": "node", "name": "innerRoot", "tag": 5,
      "position": [1, 2], "children": [{"type": "node", "name": "deep"}]})"));
  RefPtr<Node> root = SceneDocument::loadFromString(document(R"({"type": "node", "children": [
      {"type": "document", "file": "res/Inner.csb", "name": "Nested", "position": [10, 20]}]})"),
                                                    "outer.csb");
  ASSERT_TRUE(root);
  Node* nested = root->getChildByName("Nested");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->getPosition(), (Vec2{10.f, 20.f}));
  EXPECT_EQ(nested->getTag(), 5);  // not given outside: the nested root's own
  EXPECT_TRUE(nested->getChildByName("deep"));
}

// A nests B and B nests A. The loader has to recognise the file it is already inside and log the
// whole chain, rather than go on until the depth limit stops it.
TEST_F(SceneDocumentTest, DocumentNestedInItselfIsRefused) {
  files.write("res/A.csb", document(R"({"type": "node", "children": [{"type": "document", "file": "res/B.csb"}]})"));
  files.write("res/B.csb", document(R"({"type": "node", "children": [{"type": "document", "file": "res/A.csb"}]})"));
  LogCapture capture;
  EXPECT_EQ(SceneDocument::load("res/A.csb"), nullptr);
  EXPECT_TRUE(capture.contains("res/A.csb -> res/B.csb -> res/A.csb")) << testing::PrintToString(capture.lines());
}

// A nested document that exists but is malformed makes the whole load fail, unlike a missing one.
// The log gives the outer name, then the nested file, then the key within that file.
TEST_F(SceneDocumentTest, MalformedNestedDocumentRefusesTheOuterOneAndNamesIt) {
  files.write("res/Broken.csb", document(R"({"type": "node", "scale": "big"})"));
  LogCapture capture;
  EXPECT_EQ(SceneDocument::loadFromString(
                document(R"({"type": "node", "children": [{"type": "document", "file": "res/Broken.csb"}]})"),
                "outer.csb"),
            nullptr);
  EXPECT_TRUE(capture.contains("SceneDocument outer.csb: in res/Broken.csb: root.scale"))
      << testing::PrintToString(capture.lines());
}

// Each file nests the next, so D0 starts a chain of 13 documents, more than the 8 allowed. The
// limit depends on where loading starts and not on the files: the end of the same chain loads
// well.
TEST_F(SceneDocumentTest, TooDeepNestingIsRefused) {
  for (int i = 0; i < 12; ++i)
    files.write("res/D" + std::to_string(i) + ".csb",
                document(R"({"type": "node", "children": [{"type": "document", "file": "res/D)" +
                         std::to_string(i + 1) + R"(.csb"}]})"));
  // Ends the chain with a plain node, so that no load here meets a missing file.
  files.write("res/D12.csb", document(R"({"type": "node"})"));
  LogCapture capture;
  EXPECT_EQ(SceneDocument::load("res/D0.csb"), nullptr);
  EXPECT_TRUE(capture.contains("more than 8 deep"));
  EXPECT_TRUE(SceneDocument::load("res/D6.csb"));  // D6 .. D12: seven levels
}

// This limit is on nodes within one document, apart from the one on nested files. It is tested on
// both sides: 64 levels load and 65 do not.
TEST_F(SceneDocumentTest, TooDeepNodeTreeIsRefused) {
  // Wraps the text from the inside out. The innermost node counts as level 1 and the loop adds
  // depth - 1 parents, so nest(1) is a single node and nest(64) has 64 on its only path, root
  // included.
  auto nest = [](int depth) {
    std::string text = R"({"type": "node"})";
    for (int i = 1; i < depth; ++i) text = R"({"type": "node", "children": [)" + text + "]}";
    return document(text);
  };
  EXPECT_TRUE(SceneDocument::loadFromString(nest(64), "deep.csb"));
  // Created after the accepted load, so it holds only the lines of the refused one.
  LogCapture capture;
  EXPECT_EQ(SceneDocument::loadFromString(nest(65), "deep.csb"), nullptr);
  EXPECT_TRUE(capture.contains("more than 64 nodes deep"));
}

// The placeholder keeps the name given outside, so code that looks up "g" still finds a node, just
// one without content.
TEST_F(SceneDocumentTest, MissingNestedDocumentLeavesAnEmptyNode) {
  LogCapture capture;
  RefPtr<Node> root = SceneDocument::loadFromString(
      document(R"({"type": "node", "children": [{"type": "document", "file": "res/Gone.csb", "name": "g"}]})"),
      "outer.csb");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->getChildByName("g"));
  EXPECT_TRUE(capture.contains("document res/Gone.csb not found"));
}

// The path is relative and may contain directories. A missing file at the top level gives null, in
// contrast to a missing nested one, as there is no tree to put a placeholder in.
TEST_F(SceneDocumentTest, LoadReadsFromTheAssetRoot) {
  files.write("Home/Loading/Loading.csb", document(R"({"type": "node", "name": "loading"})"));
  RefPtr<Node> root = SceneDocument::load("Home/Loading/Loading.csb");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getName(), "loading");
  LogCapture capture;
  EXPECT_EQ(SceneDocument::load("res/None.csb"), nullptr);
  EXPECT_TRUE(capture.contains("res/None.csb"));
}

// A document without a "timeline" is valid and gives a timeline with no tracks and a duration of
// 0. Null is kept for documents that are refused.
TEST_F(SceneDocumentTest, TimelineOfADocumentWithoutOneIsEmpty) {
  RefPtr<ActionTimeline> timeline = SceneDocument::loadTimelineFromString(document(R"({"type": "node"})"), "t.csb");
  ASSERT_TRUE(timeline);
  EXPECT_TRUE(timeline->getTracks().empty());
  EXPECT_EQ(timeline->getDuration(), 0);
}

// `timeline` is the raw JSON value of that key. All cases are literals, so a plain pointer is
// enough here.
struct BadTimelineCase {
  const char* name;
  const char* timeline;
};

class MalformedTimelineTest : public SceneDocumentTest, public testing::WithParamInterface<BadTimelineCase> {};

// The root is valid, so the refusal can only come from the timeline. The log is checked for the
// document's name but not for a reason, so these cases do not show which rule refused them.
TEST_P(MalformedTimelineTest, GivesNoTimeline) {
  std::string text = R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node"}, "timeline": )" +
                     std::string(GetParam().timeline) + "}";
  LogCapture capture;
  EXPECT_EQ(SceneDocument::loadTimelineFromString(text, "t.csb"), nullptr);
  EXPECT_TRUE(capture.contains("SceneDocument t.csb"));
}

// Each case breaks one rule. Keys must be in rising order of frames (5 before 2 is refused), an
// animation may not end before it starts (9 to 2), and a value must fit its property (a position
// of 3 is not a pair). trackWithoutNode has an empty key list, so the missing node is its only
// fault.
INSTANTIATE_TEST_SUITE_P(
    Timelines, MalformedTimelineTest,
    testing::Values(
        BadTimelineCase{"zeroFrameRate", R"({"frameRate": 0})"},
        BadTimelineCase{"trackWithoutNode", R"({"tracks": [{"position": []}]})"},
        BadTimelineCase{"framesOutOfOrder",
                        R"({"tracks": [{"node": "a", "rotation": [{"frame": 5, "value": 1}, {"frame": 2, "value": 0}]}]})"},
        BadTimelineCase{"wrongValueType", R"({"tracks": [{"node": "a", "position": [{"frame": 0, "value": 3}]}]})"},
        BadTimelineCase{"animationEndsBeforeStart", R"({"animations": [{"name": "x", "start": 9, "end": 2}]})"},
        BadTimelineCase{"eventWithoutName", R"({"tracks": [{"node": "a", "events": [{"frame": 1}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
