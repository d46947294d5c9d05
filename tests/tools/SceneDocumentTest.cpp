/*
 * Writes a small asset root to a temporary folder, feeds scene documents given as JSON text to
 * checkSceneDocument and compares the reason of the BuildError it throws with an expected
 * fragment. The fixture builds and indexes that root anew for each test, and errorOf turns a
 * refusal into a string, so an empty string means the document passed. Besides the files a
 * document names, the check takes a manifest of what must be found in it: nodes, types, tags,
 * animations and child counts. The last test reads such a manifest from disk instead of filling it
 * in code.
 */
#include "assetc/SceneDocument.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "assetc/AtlasPlist.h"
#include "assetc/BuildError.h"
#include "assetc/PngFile.h"
#include "assetc/OutputFile.h"
#include "assetc/TempFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace assetc {
namespace {

// A small asset root: one picture, one atlas frame, one font.
class SceneDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    writePng(opaque(8, 8), _root.file("Home/Loading/bg.png"));
    writePng(opaque(4, 4), _root.file("fonts/f.png"));
    // Character 51 is the digit 3, the one glyph of this font and the text that the label in
    // kLoading shows. The page line names f.png, written just above into the same folder.
    writeTextFile(_root.file("fonts/f.fnt"),
                  "info face=\"f\" size=4\ncommon lineHeight=4 base=3 scaleW=4 scaleH=4 pages=1\n"
                  "page id=0 file=\"f.png\"\nchars count=1\n"
                  "char id=51 x=0 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n");
    const Atlas atlas = packAtlas({{"car.png", opaque(6, 6)}}, "A");
    writePng(atlas.texture, _root.file("Plist/A.png"));
    writeTextFile(_root.file("Plist/A.plist"), atlasPlistText(atlas, "A.png"));
    // The index is taken last, when the files it should list are on disk.
    _assets = indexAssetRoot(_root.file(""));
  }

  // The check loads the document with the engine, whose caches outlive it.
  void TearDown() override {
    eng::SpriteFrameCache::getInstance()->reset();
    eng::TextureCache::getInstance()->reset();
    eng::FileUtils::getInstance()->reset();
  }

  // Sets the alpha byte of each RGBA pixel and leaves the colour as the constructor made it. An 8
  // x 8 picture has 256 bytes, of which offsets 3, 7 and so on up to 255 are set.
  static Image opaque(int w, int h) {
    Image image(w, h);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
  }

  // A document whose root holds the given children (JSON text).
  static std::string document(const std::string& children, const std::string& timeline = "") {
    // The children are comma-separated JSON objects without the outer brackets, which are added
    // here. A timeline becomes a key beside root, not inside it, and an empty one leaves the key
    // out altogether.
    return R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node", "name": "Root_Node",
              "children": [)" + children + "]}" + (timeline.empty() ? "" : ", \"timeline\": " + timeline) + "}";
  }

  // Returns the reason of the refusal, or an empty string when the check returns normally. The
  // file name is compared on the way, so callers need to look at the reason alone. Exceptions of
  // other types are not caught here and fail the test.
  std::string errorOf(const std::string& text, const SceneManifest& manifest = {}) {
    try {
      checkSceneDocument(text, "scenes/Test.json", _assets, manifest);
    } catch (const BuildError& error) {
      EXPECT_EQ(error.file(), "scenes/Test.json");
      return error.reason();
    }
    return "";
  }

  // Held as a member so that the files stay on disk until the test body and TearDown are over.
  TempFolder _root;
  AssetIndex _assets;
};

// Children for document(), hence no brackets around the list. The nodes name their pictures in
// three ways: a bare path, an object with a file, and an object with an atlas frame.
const char* kLoading = R"(
  {"type": "sprite", "name": "bg_1", "image": "Home/Loading/bg.png"},
  {"type": "node", "name": "dad", "children": [
    {"type": "loadingBar", "name": "LoadingBar", "image": {"file": "Home/Loading/bg.png"}},
    {"type": "sprite", "name": "Node_1", "tag": 330, "image": {"frame": "car.png"}},
    {"type": "textBMFont", "name": "label", "font": "fonts/f.fnt", "text": "3"}]})";

// What kLoading satisfies. A node path may start below the root, as dad/LoadingBar does, or with
// the root's own name, as in Root_Node/dad/Node_1. Tags are listed under the parent: 330 sits on
// Node_1, a child of dad, not on dad itself.
SceneManifest loadingManifest() {
  SceneManifest manifest;
  manifest.nodes = {"bg_1", "dad", "dad/LoadingBar", "Root_Node/dad/Node_1"};
  manifest.types = {{"dad/LoadingBar", "loadingBar"}};
  manifest.tags = {{"dad", {330}}};
  return manifest;
}

// The baseline for the refused cases below: they use the same assets and manifest, so a refusal
// there comes from their children.
TEST_F(SceneDocumentTest, DocumentWithEverythingTheGameLooksUpPasses) {
  EXPECT_EQ(errorOf(document(kLoading), loadingManifest()), "");
}

// A case gives only what sits below the root, and a fragment to look for in the reason rather than
// the whole message.
struct BadDocumentCase {
  const char* name;
  std::string children;
  std::string reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadDocumentCase& c, std::ostream* os) { *os << c.name; }

class BadSceneDocumentTest : public SceneDocumentTest, public testing::WithParamInterface<BadDocumentCase> {};

// Some documents break more than one rule, so the fragment also pins which fault must be reported.
// MissingTexture has no node dad either, yet its reason has to name the picture.
TEST_P(BadSceneDocumentTest, IsRefusedWithTheReason) {
  const std::string reason = errorOf(document(GetParam().children), loadingManifest());
  EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << "reason: " << reason;
}

// NodeOfWrongType and LacksTag hold each node path the manifest asks for, so that only the type or
// the tag is left to fail: in the first LoadingBar is a sprite, in the second Node_1 has no tag.
// The case names become part of the test names and must be unique, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadSceneDocumentTest,
    testing::Values(
        BadDocumentCase{"MissingTexture",
                        R"({"type": "sprite", "name": "bg_1", "image": "Home/Loading/nothere.png"})",
                        "names \"Home/Loading/nothere.png\""},
        BadDocumentCase{"MissingFrame", R"({"type": "sprite", "name": "x", "image": {"frame": "bus.png"}})",
                        "sprite frame \"bus.png\""},
        BadDocumentCase{"MissingFont", R"({"type": "textBMFont", "name": "x", "font": "fonts/none.fnt"})",
                        "fonts/none.fnt"},
        BadDocumentCase{"UnknownType", R"({"type": "spirte", "name": "x"})", "unknown node type \"spirte\""},
        BadDocumentCase{"LacksLookedUpNode", R"({"type": "sprite", "name": "bg_1", "image": "Home/Loading/bg.png"})",
                        "lacks the node \"dad\""},
        BadDocumentCase{"NodeOfWrongType", R"({"type": "sprite", "name": "bg_1", "image": "Home/Loading/bg.png"},
            {"type": "node", "name": "dad", "children": [{"type": "sprite", "name": "LoadingBar",
             "image": "Home/Loading/bg.png"}, {"type": "node", "name": "Node_1", "tag": 330}]})",
                        "\"dad/LoadingBar\" must be a loadingBar"},
        BadDocumentCase{"LacksTag", R"({"type": "sprite", "name": "bg_1", "image": "Home/Loading/bg.png"},
            {"type": "node", "name": "dad", "children": [{"type": "loadingBar", "name": "LoadingBar",
             "image": "Home/Loading/bg.png"}, {"type": "node", "name": "Node_1"}]})",
                        "tag 330"},
        BadDocumentCase{"KeyOfTheWrongType",
                        R"({"type": "sprite", "name": "bg_1", "image": "Home/Loading/bg.png", "position": "left"})",
                        "the engine's loader says"},
        BadDocumentCase{"PathOutsideTheRoot", R"({"type": "sprite", "name": "bg_1", "image": "../secret.png"})",
                        "../secret.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three faults at different depths: a sound document whose timeline has idle but not the wanted
// animBegin, valid JSON with a foreign format, and text that does not parse.
TEST_F(SceneDocumentTest, MissingTimelineAnimationAndBadHeaderAreRefused) {
  SceneManifest manifest;
  manifest.animations = {"animBegin"};
  const std::string timeline = R"({"animations": [{"name": "idle", "start": 0, "end": 10}]})";
  EXPECT_NE(errorOf(document("", timeline), manifest).find("animation \"animBegin\""), std::string::npos);
  EXPECT_NE(errorOf(R"({"format": "other", "version": 1, "root": {"type": "node"}})").find("format"),
            std::string::npos);
  EXPECT_NE(errorOf("{ not json").find("invalid JSON"), std::string::npos);
}

// A game that takes every spot and every obstacle of a node needs enough of
// each; one short stops the build, naming how many there are.
TEST_F(SceneDocumentTest, TooFewChildrenOfANameAreRefused) {
  SceneManifest manifest;
  // The flag picks the children that bear the name (true) or the others (false), and the last
  // number is the least allowed. Two spots and two rocks meet both rules; one spot with two rocks
  // breaks the first, two spots with one rock the second, and each message gives the count found,
  // 1.
  manifest.childCounts = {{"dad", "spot", true, 2}, {"dad", "spot", false, 2}};
  const std::string spot = R"({"type": "node", "name": "spot"})";
  const std::string rock = R"({"type": "node", "name": "rock"})";
  auto dad = [](const std::string& children) {
    return document(R"({"type": "node", "name": "dad", "children": [)" + children + "]}");
  };
  EXPECT_EQ(errorOf(dad(spot + "," + rock + "," + spot + "," + rock), manifest), "");
  EXPECT_NE(errorOf(dad(spot + "," + rock + "," + rock), manifest).find("has 1 children named \"spot\""),
            std::string::npos);
  EXPECT_NE(errorOf(dad(spot + "," + spot + "," + rock), manifest).find("has 1 children not named \"spot\""),
            std::string::npos);
}

// The JSON key decides the flag: "named" gives true and "notNamed" gives false, while the word
// itself lands in name. An entry with neither key does not say which children to count and is
// refused.
TEST(SceneManifestTest, ReadsChildCounts) {
  TempFolder folder;
  writeTextFile(folder.file("m.json"),
                R"({"childCounts": [{"parent": "Bg/Spots", "named": "vatcan", "atLeast": 11},
                                    {"parent": "Bg/Spots", "notNamed": "vatcan", "atLeast": 5}]})");
  const SceneManifest manifest = readSceneManifest(folder.file("m.json"));
  ASSERT_EQ(manifest.childCounts.size(), 2u);
  EXPECT_TRUE(manifest.childCounts[0].named);
  EXPECT_EQ(manifest.childCounts[0].atLeast, 11);
  EXPECT_FALSE(manifest.childCounts[1].named);
  EXPECT_EQ(manifest.childCounts[1].name, "vatcan");
  writeTextFile(folder.file("bad.json"), R"({"childCounts": [{"parent": "Bg", "atLeast": 2}]})");
  EXPECT_THROW(readSceneManifest(folder.file("bad.json")), BuildError);
}

}  // namespace
}  // namespace assetc
