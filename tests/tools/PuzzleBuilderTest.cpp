// The puzzle compiler, on small drawings of plain squares: where it puts
// pieces, outlines and groups, and which drawings it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"
#include "assetc/PngFile.h"
#include "assetc/PuzzleBuilder.h"
#include "assetc/PuzzleLayout.h"
#include "assetc/PuzzleSource.h"
#include "assetc/TempFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scenefile/SceneDocument.h"

namespace assetc {
namespace {

namespace fs = std::filesystem;

// One vehicle with its number of pieces and the sizes of its tray groups in order; the sizes add
// up to the number of pieces.
struct GroupCase {
  std::string vehicle;
  int pieces;
  std::vector<int> sizes;
};

class PuzzleGroupsTest : public testing::TestWithParam<GroupCase> {};

// The same case checks both functions, so the group sizes and the piece count cannot drift apart
// for these vehicles.
TEST_P(PuzzleGroupsTest, ThreesWithTheLastGroupTakingTheRest) {
  EXPECT_EQ(puzzleGroupSizes(GetParam().vehicle, GetParam().pieces), GetParam().sizes);
  EXPECT_EQ(puzzlePieceCount(GetParam().vehicle), GetParam().pieces);
}

// Train shows that the rest may be more than three: after six threes (18 pieces) the seventh group
// takes all 9 that remain. For AirPlane, 4 x 3 = 12 leaves a last group of 1.
INSTANTIATE_TEST_SUITE_P(Vehicles, PuzzleGroupsTest,
                         testing::Values(GroupCase{"Train", 27, {3, 3, 3, 3, 3, 3, 9}},
                                         GroupCase{"AirPlane", 13, {3, 3, 3, 3, 1}},
                                         GroupCase{"Bus", 12, {3, 3, 3, 3}},
                                         GroupCase{"Loader", 11, {3, 3, 3, 2}},
                                         GroupCase{"Ambulance", 10, {3, 3, 3, 1}},
                                         GroupCase{"Ship", 9, {3, 3, 3}},
                                         GroupCase{"Motocycle", 8, {3, 3, 2}}));

TEST(PuzzleLayoutTest, LaterGroupsWaitBelowTheirTrayPlacesAndWidePiecesShrinkToTheirSlot) {
  const TrayGeometry tray;
  // One piece too wide for its slot, one that fits, and one tall piece, laid out as the group with
  // index 2, the third one.
  const std::vector<eng::Size> sizes = {{900, 100}, {100, 100}, {100, 300}};
  const std::vector<TrayPlace> places = layoutTrayGroup(sizes, 2, tray);
  ASSERT_EQ(places.size(), 3u);
  for (const TrayPlace& place : places) {
    EXPECT_FLOAT_EQ(place.inTray.y, tray.y);
    // A group's place in the document lies groupStep lower for each group before it, here two
    // steps, and gameDrop higher than where the piece ends up in the tray. Only y differs; x is
    // the same in both places.
    EXPECT_FLOAT_EQ(place.document.y, tray.y + tray.gameDrop - 2 * tray.groupStep);
    EXPECT_FLOAT_EQ(place.document.x, place.inTray.x);
  }
  // Three pieces share the tray's width equally, and a shrunk piece must still leave the margin
  // free within its third.
  const float slot = (tray.right - tray.left) / 3;
  EXPECT_LE(sizes[0].width * places[0].scale, slot - tray.margin);
  // A piece that fits keeps its full size; the layout does not enlarge it to fill the slot.
  EXPECT_FLOAT_EQ(places[1].scale, 1.f);
  EXPECT_LE(sizes[2].height * places[2].scale, tray.height);
  // Neighbours in the tray never touch, so a child grabs the one she means.
  for (size_t i = 0; i + 1 < places.size(); ++i) {
    EXPECT_FALSE(heldRect(places[i], sizes[i], places[i].scale)
                     .intersectsRect(heldRect(places[i + 1], sizes[i + 1], places[i + 1].scale)));
  }
}

// A nine-piece "Ship" of flat squares, 100 units, in a row.
struct Square {
  std::string id;
  int x, y, size;
  // Being last and having a default, the colour can be left out, as in {"ship_5", 600, 300, 60}.
  std::string fill = "#E84A4A";
};

// Each its own colour: squares that look alike would have to share a name.
std::vector<Square> shipSquares() {
  const char* fills[9] = {"#E84A4A", "#4AE84A", "#4A4AE8", "#E8E84A", "#4AE8E8",
                          "#E84AE8", "#8A8A8A", "#F0A040", "#104020"};
  std::vector<Square> squares;
  // Squares are 100 wide and start 125 apart, which leaves gaps of 25: ship_1 covers x 100 to 200,
  // ship_2 225 to 325, and ship_9 1100 to 1200. No two overlap unless a test moves one.
  for (int i = 0; i < 9; ++i) squares.push_back({"ship_" + std::to_string(i + 1), 100 + i * 125, 300, 100, fills[i]});
  return squares;
}

// A library drawing of the squares, one group each, placed on the screen as drawn.
std::string drawing(const std::vector<Square>& squares, const std::string& extra = "") {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1334" height="750">)";
  for (const Square& s : squares) {
    // The group's id is the part name that a piece's "take" list refers to.
    svg += "<g id=\"" + s.id + "\"><rect x=\"" + std::to_string(s.x) + "\" y=\"" + std::to_string(s.y) +
           "\" width=\"" + std::to_string(s.size) + "\" height=\"" + std::to_string(s.size) + "\" fill=\"" + s.fill +
           "\"/></g>";
  }
  // The extra markup comes last, so it is painted over the squares and lies outside all their
  // groups.
  return svg + extra + "</svg>";
}

// Writes the JSON array of pieces, each taking the part of its own name: a count of 1 gives
// [{"name": "ship_1", "take": ["ship_1"]}]. Tests edit this text by searching for exact fragments
// or by cutting off the closing bracket, so its spacing and key order matter to them.
std::string squarePieces(int count) {
  std::string pieces = "[";
  for (int i = 1; i <= count; ++i) {
    pieces += std::string(i > 1 ? ", " : "") + R"({"name": "ship_)" + std::to_string(i) + R"(", "take": ["ship_)" +
              std::to_string(i) + R"("]})";
  }
  return pieces + "]";
}
const std::string kSquarePieces = squarePieces(9);

// A bare JSON member without braces, so that a test can set other members such as "zOrder" beside
// it. It must stand before kShipTrayPlain, which is put together from it when the globals are
// initialised in order.
const std::string kShipTray =
    R"("tray": [["ship_1", "ship_2", "ship_3"], ["ship_4", "ship_5", "ship_6"], ["ship_7", "ship_8", "ship_9"]])";

const std::string kShipTrayPlain = "{" + kShipTray + R"(, "smoke": [0, 0] })";

// Gives each test one folder for the sources and one for the output. build() writes the drawing
// and the settings into the first and compiles them into the second, from which tests read
// pictures directly or load the scene through the engine.
class PuzzleBuilderTest : public testing::Test {
 protected:
  void SetUp() override {
    // These pictures go into the output folder, not among the sources, and are in place before a
    // test calls build().
    writePng(Image(1120, 204), _root.file("Shadow/1.png"));
    writePng(Image(1334, 440), _root.file("Shadow/2.png"));
    writePng(Image(72, 72), _root.file("Shadow/4.png"));
  }
  void TearDown() override {
    // The caches and the file lookup are shared by the whole process, while every test builds the
    // same relative paths in a folder of its own. Resetting them keeps one test's pictures and
    // asset root out of the next.
    eng::SpriteFrameCache::getInstance()->reset();
    eng::TextureCache::getInstance()->reset();
    eng::FileUtils::getInstance()->reset();
  }

  // Each piece takes the square of its name unless `pieces` says otherwise.
  void build(const std::string& svg, const std::string& settings, const std::string& pieces = kSquarePieces,
             const std::string& scale = "1") {
    writeTextFile(_sources.file("vehicles/Ship.svg"), svg);
    std::string json = settings;
    // The common members go in right after the first brace and end with a comma, so `settings`
    // must be an object with at least one member of its own: {"tray": ...} becomes {"drawing":
    // ..., "place": ..., "pieces": ..., "tray": ...}.
    json.insert(json.find('{') + 1,
                R"("drawing": "vehicles/Ship.svg", "place": [0, 0, )" + scale + R"(], "pieces": )" + pieces + ", ");
    writeTextFile(_sources.file("puzzles/Ship.json"), json);
    buildPuzzle(readPuzzleSource(_sources.file("puzzles/Ship.json"), _sources.file("")), _root.file(""));
  }

  TempFolder _sources;
  TempFolder _root;
};

TEST_F(PuzzleBuilderTest, PiecesInTrayOrderOutlinesInPlaceAndGroupsWaitingBelow) {
  // The tray offers the squares right to left: tags follow the tray, not the drawing.
  build(drawing(shipSquares()),
        R"({ "tray": [["ship_9", "ship_8", "ship_7"], ["ship_6", "ship_5", "ship_4"], ["ship_3", "ship_2", "ship_1"]],
             "smoke": [80, 380] })");
  // The scene is loaded by a path relative to the asset root, so the root has to point at the
  // output first.
  eng::FileUtils::getInstance()->setAssetRoot(_root.file(""));
  const eng::RefPtr<eng::Node> root = eng::SceneDocument::load("res/CSB_Puzzle/Ship.csb");
  ASSERT_TRUE(root);
  const TrayGeometry tray;
  for (int i = 0; i < 9; ++i) {
    // Pieces carry the tags 1 to 9 and their outlines 111 to 119, both in tray order, so one index
    // finds a pair.
    const eng::Node* piece = root->getChildByTag(1 + i);
    const eng::Node* outline = root->getChildByTag(111 + i);
    ASSERT_TRUE(piece && outline) << i;
    // The tray runs backwards: i = 0 is ship_9 and i = 8 is ship_1.
    const std::string name = "ship_" + std::to_string(9 - i);
    EXPECT_EQ(piece->getName(), name);
    EXPECT_EQ(outline->getName(), name);
    // Square 9 - i is drawn at x = 100 + (8 - i) * 125, y 300..400 from the top.
    EXPECT_FLOAT_EQ(outline->getPositionX(), 150.f + (8 - i) * 125.f);
    // Node positions are centres with y counted from the bottom: the square's middle lies 350
    // below the top of a 750-unit screen, which gives 750 - 350 = 400. In x, ship_9 has its middle
    // at 1100 + 50 = 1150.
    EXPECT_FLOAT_EQ(outline->getPositionY(), 400.f);
    EXPECT_FLOAT_EQ(piece->getContentSize().width, 100.f);
    // An outline's picture is wider than its piece, since its line reaches beyond the edge.
    EXPECT_GT(outline->getContentSize().width, 100.f);
    // The integer division gives the group: i = 0 to 2 stay at the first height, 3 to 5 lie one
    // groupStep lower and 6 to 8 two.
    EXPECT_FLOAT_EQ(piece->getPositionY(), tray.y + tray.gameDrop - tray.groupStep * static_cast<float>(i / 3));
  }
  const eng::Node* back = root->getChildByName("BG_CHOOSE");
  ASSERT_TRUE(back);
  for (int tag = 76; tag <= 79; ++tag) EXPECT_TRUE(back->getChildByTag(tag)) << tag;
  for (const char* name : {"CHOOSE_TABLE", "Vehicle_Shadow", "SpritePar"}) EXPECT_TRUE(root->getChildByName(name)) << name;
  // The smoke point is given from the top, as in the drawing, and is flipped like the outlines.
  EXPECT_FLOAT_EQ(root->getChildByName("SpritePar")->getPositionY(), 750.f - 380.f);
}

// Two pieces cut from one part share their cut: each keeps its side of the
// rectangle, and the cut gets an outline, as a drawn piece's edge has.
TEST_F(PuzzleBuilderTest, PiecesClippedFromOnePartMeetAtAnOutlinedCut) {
  std::vector<Square> squares = shipSquares();
  // Drops ship_8 and ship_9 from the drawing. The seventh square ends at x = 950, so the tail
  // starting at 975 stays clear of it.
  squares.resize(7);
  // A porthole on the right half, so the two halves do not look alike.
  const std::string tail = R"(<g id="tail"><rect x="975" y="300" width="250" height="100" fill="#E84A4A"/>)"
                           R"(<rect x="1150" y="330" width="40" height="40" fill="#3D8BEF"/></g>)";
  std::string pieces = squarePieces(7);
  // Removes the closing bracket so that two more pieces can be appended; the text added below
  // closes the array again.
  pieces.pop_back();
  pieces += R"(, {"name": "ship_8", "take": ["tail"], "clip": [975, 300, 125, 100]},
               {"name": "ship_9", "take": ["tail"], "clip": [1100, 300, 125, 100]}])";
  // The clips meet at x = 1100 and together cover the whole tail, 975 to 1225, so nothing of it is
  // left without a piece.
  build(drawing(squares, tail), "{" + kShipTray + R"(, "smoke": [0, 0] })", pieces);
  const Image left = readPng(_root.file("res/CSB_Puzzle/Ship/ship_8.png"));
  const Image right = readPng(_root.file("res/CSB_Puzzle/Ship/ship_9.png"));
  EXPECT_EQ(left.width, 125);
  EXPECT_EQ(right.width, 125);
  // Column 124 is the last of the left half and column 0 the first of the right, the two sides of
  // the cut. Channel 0 is red: 0x2E belongs to the outline, 0xE8 to the fill #E84A4A.
  EXPECT_EQ(left.pixel(124, 50)[0], 0x2E) << "the cut is outlined";
  EXPECT_EQ(left.pixel(60, 50)[0], 0xE8) << "inside, the part keeps its colour";
  EXPECT_EQ(right.pixel(0, 50)[0], 0x2E);
}

// A piece that takes a part leaves out the parts nested in it that another
// piece takes (the porthole lies on the hull, so it stacks above it); a
// left-out part shows in no piece.
TEST_F(PuzzleBuilderTest, NestedPartsBelongToThePieceThatTakesThem) {
  std::vector<Square> squares = shipSquares();
  squares.resize(7);
  const std::string hull = R"(<g id="ship_8"><rect x="975" y="200" width="200" height="200" fill="#E84A4A"/>)"
                           R"(<g id="porthole"><rect x="1025" y="250" width="100" height="100" fill="#3D8BEF"/></g></g>)"
                           R"(<g id="shadow"><rect x="5" y="5" width="50" height="50" fill="#2E2A3B"/></g>)";
  std::string pieces = squarePieces(8);
  pieces.pop_back();
  pieces += R"(, {"name": "ship_9", "take": ["porthole"]}])";
  // The higher z-order puts ship_9 above the hull it lies on. "shadow" must be listed as left out,
  // since parts of a drawing that belong to no piece are refused.
  build(drawing(squares, hull), "{" + kShipTray + R"(, "leaveOut": ["shadow"], "zOrder": {"ship_9": 8}, "smoke": [0, 0] })",
        pieces);
  const Image hullPiece = readPng(_root.file("res/CSB_Puzzle/Ship/ship_8.png"));
  const Image porthole = readPng(_root.file("res/CSB_Puzzle/Ship/ship_9.png"));
  EXPECT_EQ(hullPiece.width, 200);
  // The porthole covers 50 to 150 of the hull's own picture in both directions, so (100, 100) lies
  // in its middle. Blue tells the two apart: 0x4A for the hull, 0xEF for the porthole.
  EXPECT_EQ(hullPiece.pixel(100, 100)[2], 0x4A) << "the hull under the porthole, which is another piece's";
  EXPECT_EQ(porthole.width, 100);
  EXPECT_EQ(porthole.pixel(50, 50)[2], 0xEF);
}

// Placed at twice its size, the drawing keeps 6-unit outlines.
TEST_F(PuzzleBuilderTest, OutlinesKeepTheirWidthWhenTheDrawingIsScaled) {
  // Half the usual 1334 x 750, so that a scale of 2 fills the screen again.
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="667" height="375">)";
  const std::vector<Square> colours = shipSquares();
  for (int i = 0; i < 9; ++i) {
    svg += "<g id=\"ship_" + std::to_string(i + 1) + "\"><rect x=\"" + std::to_string(50 + i * 62) +
           R"(" y="150" width="50" height="50" fill=")" + colours[static_cast<size_t>(i)].fill +
           R"(" stroke="#2E2A3B" stroke-width="6"/></g>)";
  }
  build(svg + "</svg>", "{" + kShipTray + R"(, "smoke": [0, 0] })", kSquarePieces, "2");
  const Image square = readPng(_root.file("res/CSB_Puzzle/Ship/ship_1.png"));
  // The side of 50 doubles to 100, and a 6-unit line centred on the edge adds 3 on each side. Had
  // the line doubled too, the picture would be 112 wide.
  EXPECT_NEAR(square.width, 106, 1);
  EXPECT_EQ(square.pixel(2, 53)[0], 0x2E) << "the outline";
  // The line covers columns 0 to 5, so column 9 is fill; a line of 12 units would still cover it.
  EXPECT_EQ(square.pixel(9, 53)[0], 0xE8) << "the fill, 6 units in: the outline did not grow with the drawing";
}

// The first group's three squares alike (ship_1's colour).
std::vector<Square> shipWithTriplets() {
  std::vector<Square> squares = shipSquares();
  squares[1].fill = squares[2].fill = squares[0].fill;
  return squares;
}

// Squares 1 to 3 of the first group as one name, each with its own id.
std::string tripletPieces(const std::string& secondName = "ship_wall") {
  std::string pieces = squarePieces(9);
  for (int i = 1; i <= 3; ++i) {
    const std::string id = "ship_" + std::to_string(i);
    const std::string was = R"({"name": ")" + id + "\"";
    const std::string name = i == 2 ? secondName : "ship_wall";
    // Turns {"name": "ship_1" into {"id": "ship_1", "name": "ship_wall" and leaves "take" alone,
    // so each piece still takes its own square. A different `secondName` changes only the middle
    // piece.
    pieces.replace(pieces.find(was), was.size(), R"({"id": ")" + id + R"(", "name": ")" + name + "\"");
  }
  return pieces;
}

// Pieces that look alike share their node name, so the game takes either on
// either outline; each keeps its own pictures, named by its id.
TEST_F(PuzzleBuilderTest, TwinsShareTheirNodeNameAndKeepTheirOwnPictures) {
  build(drawing(shipWithTriplets()), kShipTrayPlain, tripletPieces());
  eng::FileUtils::getInstance()->setAssetRoot(_root.file(""));
  const eng::RefPtr<eng::Node> root = eng::SceneDocument::load("res/CSB_Puzzle/Ship.csb");
  ASSERT_TRUE(root);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(root->getChildByTag(1 + i)->getName(), "ship_wall") << i;
    EXPECT_EQ(root->getChildByTag(111 + i)->getName(), "ship_wall") << i;
    EXPECT_FLOAT_EQ(root->getChildByTag(111 + i)->getPositionX(), 150.f + i * 125.f) << "each outline where its square is";
    const std::string id = "ship_" + std::to_string(i + 1);
    EXPECT_TRUE(fs::exists(_root.file("res/CSB_Puzzle/Ship/" + id + ".png"))) << id;
    EXPECT_TRUE(fs::exists(_root.file("res/CSB_Puzzle/Ship/" + id + "_sd.png"))) << id;
  }
  // A piece outside the triplets, which has no "id" of its own, keeps its name on the node.
  EXPECT_EQ(root->getChildByTag(4)->getName(), "ship_4");
}

struct RefusedCase {
  std::string name;
  std::string svg;
  std::string settings;
  std::string reason;
  // Comes last with a default, so cases that only vary the drawing or the settings can omit it.
  std::string pieces = kSquarePieces;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Takes the folders, the clean-up and build() from the fixture and adds the parameter, so refused
// puzzles pass through the same steps as accepted ones.
class RefusedPuzzleTest : public PuzzleBuilderTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPuzzleTest, StopsTheBuildWithTheReason) {
  try {
    build(GetParam().svg, GetParam().settings, GetParam().pieces);
    FAIL() << "the puzzle was built";
  } catch (const BuildError& error) {
    // Only part of the message is compared, which is enough to tell that the build stopped for the
    // expected reason and not at some other check.
    EXPECT_NE(error.reason().find(GetParam().reason), std::string::npos) << error.reason();
  }
}

// The index counts from 0 while the names count from 1, so index 4 replaces ship_5.
std::vector<Square> withSquare(int index, Square square) {
  std::vector<Square> squares = shipSquares();
  squares[static_cast<size_t>(index)] = square;
  return squares;
}

const std::string kPlain = kShipTrayPlain;

// Each case departs from the plain ship in one respect and names a fragment of the refusal. The
// overlap cases move ship_2 to x = 150, where it covers the right half of ship_1 (100 to 200).
// GroupsNotTheGames still has nine pieces, but in groups of 2, 4 and 3.
INSTANTIATE_TEST_SUITE_P(
    Drawings, RefusedPuzzleTest,
    testing::Values(
        RefusedCase{"TooSmallToGrab", drawing(withSquare(4, {"ship_5", 600, 300, 60})), kPlain, "80 units"},
        RefusedCase{"BelowTheBand", drawing(withSquare(4, {"ship_5", 600, 420, 100})), kPlain, "band"},
        // A 300-unit piece reaches its own outline from the tray as soon as it is held
        // (its neighbours, which it reaches under, stack above it).
        RefusedCase{"TapWouldPlaceIt", drawing(withSquare(0, {"ship_1", 100, 150, 300})),
                    "{" + kShipTray + R"(, "zOrder": {"ship_2": 5, "ship_3": 5}, "smoke": [0, 0] })",
                    "a tap would place it"},
        RefusedCase{"SameZOrderOverlap", drawing(withSquare(1, {"ship_2", 150, 300, 100, "#3D8BEF"})), kPlain,
                    "same z-order"},
        RefusedCase{"ZOrderAgainstTheDrawing", drawing(withSquare(1, {"ship_2", 150, 300, 100, "#3D8BEF"})),
                    "{" + kShipTray + R"(, "zOrder": {"ship_1": 8, "ship_2": 4}, "smoke": [0, 0] })", "puts it above"},
        RefusedCase{"WrongPieceCount",
                    drawing([] {
                      std::vector<Square> squares = shipSquares();
                      // The drawing and the piece list both lose ship_9, so they agree with each
                      // other and only the number of pieces is wrong.
                      squares.pop_back();
                      return squares;
                    }()),
                    kPlain, "has 9 pieces", squarePieces(8)},
        RefusedCase{"GroupsNotTheGames", drawing(shipSquares()),
                    R"({ "tray": [["ship_1", "ship_2"], ["ship_3", "ship_4", "ship_5", "ship_6"], ["ship_7", "ship_8", "ship_9"]], "smoke": [0, 0] })",
                    "groups of 3, 3, 3"},
        RefusedCase{"TrayNamesAStranger", drawing(shipSquares()),
                    R"({ "tray": [["ship_1", "ship_2", "ship_3"], ["ship_4", "ship_5", "ship_6"], ["ship_7", "ship_8", "mast"]], "smoke": [0, 0] })",
                    "\"mast\""},
        RefusedCase{"DrawingOutsideThePieces", drawing(shipSquares(), "<circle cx=\"20\" cy=\"20\" r=\"10\"/>"), kPlain,
                    "belong to no piece"},
        RefusedCase{"TakesAPartTheDrawingLacks", drawing(shipSquares()), kPlain, "does not have",
                    R"([{"name": "ship_1", "take": ["mast"]}])"},
        RefusedCase{"TwinsOfOneGroupWithTwoNames", drawing(shipWithTriplets()), kPlain, "look alike",
                    tripletPieces("ship_other")},
        RefusedCase{"OneNameForPiecesThatDiffer", drawing(shipSquares()), kPlain, "of their pixels differ",
                    tripletPieces()},
        RefusedCase{"TwinsAtTwoDepths", drawing(shipWithTriplets()),
                    "{" + kShipTray + R"(, "zOrder": {"ship_1": 8}, "smoke": [0, 0] })", "not their z-order",
                    tripletPieces()},
        RefusedCase{"TwoPiecesOneId", drawing(shipSquares()), kPlain, "two pieces have the id", [] {
                      std::string pieces = squarePieces(9);
                      const std::string second = R"({"name": "ship_2")";
                      // replace() returns a reference to the local string, but the lambda's
                      // deduced return type is a plain std::string, so the caller gets a copy.
                      return pieces.replace(pieces.find(second), second.size(), R"({"id": "ship_1", "name": "ship_2")");
                    }()},
        RefusedCase{"ClipLeavesAGap", drawing(shipSquares()), kPlain, "belong to no piece", [] {
                      std::string pieces = squarePieces(9);
                      // The fragment includes the brace that closes the piece, so the replacement
                      // can add "clip" before closing it again. The clip keeps x 1100 to 1150 of
                      // ship_9, and the half from 1150 to 1200 is left without a piece.
                      const std::string last = R"("take": ["ship_9"]})";
                      return pieces.replace(pieces.find(last), last.size(),
                                            R"("take": ["ship_9"], "clip": [1100, 300, 50, 100]})");
                    }()}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace assetc
