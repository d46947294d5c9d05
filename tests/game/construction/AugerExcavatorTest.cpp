/*
 * Plays the orchard game by touches and stepped time, and judges it by the game's accessors, its
 * log lines and the sounds it played. A typical test opens the game, lets the fixture's scripted
 * child reach a stage with playUntil, and then does the touching itself. waitFor steps without
 * touching, which is how fruits are left to spoil. Many tests advance a little after reaching a
 * stage, because tables, pests and the basket need time to arrive. Pests take the fruits in list
 * order, so a pest's index is also that of its fruit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/NodePath.h"
#include "game/audio/AudioManager.h"
#include "game/construction/AugerExcavatorFixture.h"
#include "game/games/construction/AugerExcavatorContent.h"
#include "game/puzzle/ScriptedChild.h"

namespace {

using AugerExcavatorTest = AugerExcavatorFixture;
using Stage = AugerExcavator::Stage;

// Whether each fragment appears in a later line than the one before.
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
  // One pass in which a line can match one fragment at most: "A" and "B" both on a single line
  // leave next at 1, and the result is false. Lines that match nothing are passed over, and an
  // empty list of fragments is in order.
  size_t next = 0;
  for (const std::string& line : lines)
    if (next < fragments.size() && line.find(fragments[next]) != std::string::npos) ++next;
  return next == fragments.size();
}

// Counts from the fruits themselves, each true adding 1, so that tests can hold the game's own
// fruitCount() against it.
int goodFruits(const AugerExcavator& game) {
  int good = 0;
  for (const eng::Sprite* fruit : game.fruits()) good += AugerExcavator::isGoodFruit(fruit);
  return good;
}

TEST_F(AugerExcavatorTest, ScriptedChildPlaysTheOrchardToTheEndLayer) {
  openGame();
  ScriptedChild child;
  child.start();
  // Long enough for the whole game, from the first drilling to the end layer.
  game().advance(140.f);
  const auto& logs = game().logs();
  EXPECT_TRUE(inOrder(logs.lines(), {"DRILL ho3", "DRILL ho2", "DRILL ho1", "NEXT TURN", "TUOI NUOC, TURN: 5",
                                     "BON PHAN, TURN: 6", "countFruit ALL: 12", "OVER TIME", "PICK FRUIT",
                                     "PICKING FRUIT NOW _>", "countFruit --: 0", ">>>>>>>>  VEHICLE: ConcreteMixerTruck"}));
  // Nine pests for twelve fruits, so three fruits are not visited at all. The twelve countdown
  // lines mean that each fruit was picked.
  EXPECT_EQ(logs.count("BUG COMMING: >>>"), 9);
  EXPECT_EQ(logs.count("countFruit --: "), 12);  // every pest was tapped away in time
  EXPECT_EQ(logs.count("SPOILED"), 0);
}

TEST_F(AugerExcavatorTest, TheDrillButtonDrillsOncePerStop) {
  openGame();
  ASSERT_TRUE(waitFor(Stage::Drilling));
  game().advance(1.f);  // the button has risen
  eng::ui::Button* button = auger()->drillButton();
  ASSERT_NE(button, nullptr);
  eng::Node* arm = eng::findNodeByPath(auger(), "Root_Node/Auger/trucKhoan/canKhoan");
  ASSERT_NE(arm, nullptr);
  // The resting height, read before the first tap, is the measure for both the lowered and the
  // raised arm below.
  const float armUp = arm->getPositionY();
  game().tapNode(button);
  // The second tap falls in the same stop and must change nothing: click, drill sound and log line
  // all stay at one.
  game().tapNode(button);
  EXPECT_EQ(plays("Music/click.mp3"), 1);
  EXPECT_EQ(plays("Music/AugerExcavator/khoan.mp3"), 1);
  EXPECT_EQ(game().logs().count("DRILL "), 1);
  EXPECT_FALSE(button->isEnabled());
  game().advance(1.2f);
  EXPECT_LT(arm->getPositionY(), armUp - 20.f);  // the drill is down
  // waitFor returns at once if the stage is already the wanted one, so this relies on the tap
  // having taken the game out of Drilling. The arm's height below would give it away otherwise.
  ASSERT_TRUE(waitFor(Stage::Drilling));  // the next stop
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FLOAT_EQ(arm->getPositionY(), armUp);  // and up again
  game().tapNode(button);
  EXPECT_TRUE(game().logs().contains("DRILL ho2"));
  // Three taps but two stops drilled: the ignored tap did not count as a step.
  EXPECT_EQ(auger()->step(), 2);
}

TEST_F(AugerExcavatorTest, EachModeNamesItsSaplingsAndHidesTheOtherPictures) {
  std::set<int> modes;
  // Reopens the game with one seed after another and stops as soon as both modes have been seen.
  for (long seed = 1; seed <= 12 && modes.size() < 2; ++seed) {
    eng::pinRandomSeedClock(seed);
    openGame();
    const int mode = AudioManager::iAugerMode;
    ASSERT_TRUE(mode == 1 || mode == 2);
    modes.insert(mode);
    const auto& own = auger::treeMode(mode).trees;
    // 3 - mode swaps the two modes: 1 gives 2 and 2 gives 1.
    const auto& other = auger::treeMode(3 - mode).trees;
    for (size_t i = 0; i < 3; ++i) {
      eng::ui::Button* button = auger()->treeButtons()[i];
      EXPECT_EQ(button->getName(), own[i].name);
      ASSERT_NE(button->getChildByName(own[i].name), nullptr);
      EXPECT_TRUE(button->getChildByName(own[i].name)->isVisible());
      // Each button carries the pictures of both modes as children, so the other mode's picture is
      // there but hidden.
      EXPECT_FALSE(button->getChildByName(other[i].name)->isVisible()) << other[i].name;
    }
  }
  // Without this the test could pass having looked at one mode alone.
  EXPECT_EQ(modes.size(), 2u);
}

TEST_F(AugerExcavatorTest, ASaplingDroppedBesideTheMarksStaysOnTheFingerThenTheTableShowsAgain) {
  openGame();
  ASSERT_TRUE(playUntil(Stage::Planting));
  game().advance(1.2f);  // the table has slid in
  eng::ui::Button* sapling = auger()->treeButtons()[0];
  const eng::Vec2 away = centre(sapling) + eng::Vec2{0, -120};
  game().touchDown(centre(sapling));
  game().touchMove(away);
  // The table is faded out while a sapling is being dragged, and the tool follows the finger in
  // its place.
  EXPECT_EQ(auger()->tableChoose()->getOpacity(), 0);
  EXPECT_NEAR(auger()->tool()->getPositionX(), away.x, 1.f);
  game().touchUp(away);
  // A negative y means the tool has been put away below the origin.
  EXPECT_LT(auger()->tool()->getPositionY(), 0.f);
  EXPECT_EQ(auger()->tableChoose()->getOpacity(), 255);
  // A dot is moved to kParkedX when its hole is planted, so dots elsewhere mean that nothing was
  // planted.
  for (eng::Node* dot : auger()->dots()) EXPECT_NE(dot->getPositionX(), AugerExcavator::kParkedX);
}

// A planting ends the drag under the finger; the table shows again at once
// and does not wait for the end of a touch that may never be reported.
TEST_F(AugerExcavatorTest, APlantingShowsTheTableAgainWhileTheFingerIsStillDown) {
  openGame();
  ASSERT_TRUE(playUntil(Stage::Planting));
  game().advance(1.2f);
  eng::ui::Button* sapling = auger()->treeButtons()[1];
  const std::string kind = sapling->getName();
  eng::Node* dot = auger()->dots()[0];
  const eng::Vec2 from = centre(sapling), to = centre(dot);
  game().touchDown(from);
  // Moves in ten equal steps, the last exactly on the dot. The finger is not lifted, so the checks
  // that follow see what the planting itself did.
  for (int i = 1; i <= 10; ++i) game().touchMove(from + (to - from) * (static_cast<float>(i) / 10));
  EXPECT_EQ(dot->getPositionX(), AugerExcavator::kParkedX);
  EXPECT_EQ(auger()->trees()[0]->getName(), kind);
  EXPECT_EQ(auger()->tableChoose()->getOpacity(), 255);
  EXPECT_EQ(sapling->getOpacity(), 255);
  EXPECT_LT(auger()->tool()->getPositionY(), 0.f);
  EXPECT_EQ(plays("Music/Right.mp3"), 1);
  // The late lift belongs to a drag that is already over and must not plant again or move the
  // stage on.
  game().touchUp(to);
  EXPECT_EQ(auger()->stage(), Stage::Planting);  // two holes wait
  // The same sapling fills the next hole too.
  game().dragNode(sapling, centre(auger()->dots()[1]));
  EXPECT_EQ(auger()->trees()[1]->getName(), kind);
}

TEST_F(AugerExcavatorTest, WateringGrowsATreeUntilItIsDoneAndThenNoMore) {
  openGame();
  ASSERT_TRUE(playUntil(Stage::Watering));
  game().advance(1.2f);
  eng::ui::Button* can = auger()->activeToolButton();
  ASSERT_NE(can, nullptr);
  eng::Sprite* tree = auger()->trees()[0];
  // The spout's offset from the middle of the can. With a can of 100 x 80 and a spout at (10, 70)
  // it is (-40, 30).
  const eng::Vec2 marker = auger()->spouts()[0]->getPosition() - eng::Vec2{can->getContentSize().width / 2, can->getContentSize().height / 2};
  // Where the finger must be for the spout to meet the tree's centre, given that the can is held
  // by its middle. In the same example that is 40 to the right of the centre and 30 below it.
  const eng::Vec2 over = centre(tree) - marker;
  game().touchDown(centre(can));
  EXPECT_EQ(plays("Music/AugerExcavator/watering.mp3"), 1);
  // Planting has already played this sound, so later checks compare with this count and not with
  // zero.
  const int rights = plays("Music/Right.mp3");
  // The target alternates by 4 units so that successive moves differ. 44 of them leave the crown
  // at 220, at most 5 a move on average, and the two moves after the check take it the remaining
  // 35 to full.
  for (int i = 0; i < 44; ++i) game().touchMove(over + eng::Vec2{static_cast<float>(i % 2) * 4, 0});
  eng::Sprite* crown = auger()->crownOf(0);
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(crown->getOpacity(), 220);
  EXPECT_NE(auger()->spouts()[0]->getName(), AugerExcavator::kDoneName);
  game().touchMove(over);
  game().touchMove(over + eng::Vec2{4, 0});
  EXPECT_EQ(crown->getOpacity(), 255);
  EXPECT_EQ(auger()->spouts()[0]->getName(), AugerExcavator::kDoneName);
  EXPECT_EQ(plays("Music/Right.mp3"), rights + 1);
  // From here the finished tree is rubbed 20 more times, and neither a contact line nor the sound
  // may be added.
  const int touches = game().logs().count("CHAM");
  for (int i = 0; i < 20; ++i) game().touchMove(over + eng::Vec2{static_cast<float>(i % 2) * 4, 0});
  EXPECT_EQ(game().logs().count("CHAM"), touches);
  EXPECT_EQ(plays("Music/Right.mp3"), rights + 1);
  game().touchUp(over);
  EXPECT_EQ(auger()->tableChoose()->getOpacity(), 255);
}

TEST_F(AugerExcavatorTest, APestIsChasedByOneTapAndAFruitWithoutOneCannotBeMoved) {
  openGame();
  playToGuarding();
  game().advance(2.f);  // the first pest has landed
  // Index 0 means that the first pest is on the first fruit, so fruit 5 further down has had no
  // visitor yet.
  ASSERT_EQ(auger()->pestIndex(), 0);
  eng::Sprite* visited = auger()->fruits()[0];
  ASSERT_NE(AugerExcavator::pestOn(visited), nullptr);
  game().tapNode(visited);
  EXPECT_EQ(AugerExcavator::pestOn(visited), nullptr);
  eng::Sprite* spared = auger()->fruits()[5];
  const eng::Vec2 hangs = spared->getPosition();
  game().dragNode(spared, centre(spared) + eng::Vec2{0, -200});
  // Compared exactly: the fruit must not have shifted at all, although the drag ended 200 units
  // lower.
  EXPECT_EQ(spared->getPosition(), hangs);
  // Had the tap merely hidden the pest, its fruit would spoil during this time.
  game().advance(4.f);  // past the spoiling time
  EXPECT_TRUE(AugerExcavator::isGoodFruit(visited));
  EXPECT_EQ(auger()->fruitCount(), 12);
}

// Fruits left to the pests spoil and fall; a spoiled fruit dragged onto the
// basket is neither picked nor counted, and the good ones end the game.
TEST_F(AugerExcavatorTest, SpoiledFruitsAreNeverPickedNorCountedAgain) {
  openGame();
  playToGuarding();
  // No touches here, so the pests are left alone and spoil their fruits.
  ASSERT_TRUE(waitFor(Stage::Picking, 60.f));
  game().advance(1.f);  // the basket has come
  const int good = goodFruits(*auger());
  EXPECT_EQ(auger()->fruitCount(), good);
  // Ties the three accounts together: the fruits' own state, the game's counter, and twelve less
  // the spoilings logged.
  EXPECT_EQ(good, 12 - game().logs().count("SPOILED"));
  eng::Sprite* spoiled = nullptr;
  // Keeps the last spoiled fruit it finds; any would do.
  for (eng::Sprite* fruit : auger()->fruits())
    if (!AugerExcavator::isGoodFruit(fruit)) spoiled = fruit;
  ASSERT_NE(spoiled, nullptr);
  spoiled->setOpacity(255);  // as if still hanging
  game().dragNode(spoiled, centre(auger()->basket()));
  EXPECT_EQ(auger()->fruitCount(), good);
  EXPECT_FALSE(game().logs().contains("countFruit --"));

  for (eng::Sprite* fruit : auger()->fruits())
    if (AugerExcavator::isGoodFruit(fruit)) game().dragNode(fruit, centre(auger()->basket()));
  EXPECT_EQ(auger()->fruitCount(), 0);
  game().advance(3.f);
  EXPECT_TRUE(endLayerShown());
  EXPECT_EQ(game().logs().count("countFruit --: "), good);
  // Zero must be reached once, as it is what ends the game. The search text does not match a count
  // of 10, because a 1 follows the space there.
  EXPECT_EQ(game().logs().count("countFruit --: 0"), 1);
}

// Six fruits and nine pests: the late pests find no fruit and stay away.
TEST_F(AugerExcavatorTest, FewerFruitsThanPestsNeverReadPastTheList) {
  openGame();
  ASSERT_TRUE(playUntil(Stage::Fertilising));
  // Has to happen before Guarding, when the fruits are gathered into the list. Two on each of
  // three trees make six.
  auger()->keepFruitsPerTree(2);
  ASSERT_TRUE(playUntil(Stage::Guarding));
  ASSERT_EQ(auger()->fruits().size(), 6u);
  ASSERT_TRUE(waitFor(Stage::Picking, 60.f));
  EXPECT_EQ(game().logs().count("BUG COMMING: >>>"), 9);
  // Nine pests come and six find a fruit, which leaves three. The index then stays at 5, the last
  // valid one.
  EXPECT_EQ(game().logs().count("no fruit left for pest"), 3);
  EXPECT_EQ(auger()->pestIndex(), 5);
}

// Every fruit spoils: nothing is left to pick, and the end layer still comes.
TEST_F(AugerExcavatorTest, WhenEveryFruitHasSpoiledTheGameStillEnds) {
  openGame();
  ASSERT_TRUE(playUntil(Stage::Fertilising));
  auger()->keepFruitsPerTree(2);
  ASSERT_TRUE(playUntil(Stage::Guarding));
  // Six fruits and nine pests with nobody tapping: each fruit gets its pest and spoils.
  ASSERT_TRUE(waitFor(Stage::Picking, 60.f));
  EXPECT_EQ(auger()->fruitCount(), 0);
  EXPECT_EQ(goodFruits(*auger()), 0);
  // The count was zero before picking began, so no pick can bring the end layer; it has to come
  // without one.
  game().advance(3.f);
  EXPECT_TRUE(endLayerShown());
}

// The last pest lands at the last tick; picking starts before it would
// spoil its fruit, so it is called off and the fruit can be picked.
TEST_F(AugerExcavatorTest, PestsAreCalledOffWhenPickingStarts) {
  openGame();
  playToGuarding();
  // Watches for the log line and not the stage, to stop in the very frame in which picking is
  // announced. "PICKING FRUIT NOW" does not contain this text.
  for (float t = 0; t < 60.f && !game().logs().contains("PICK FRUIT"); t += game().frameTime()) game().step();
  ASSERT_TRUE(game().logs().contains("PICK FRUIT"));
  // The ninth and last pest, on the ninth fruit.
  ASSERT_EQ(auger()->pestIndex(), 8);
  eng::Sprite* last = auger()->fruits()[8];
  EXPECT_TRUE(AugerExcavator::isGoodFruit(last));
  EXPECT_EQ(AugerExcavator::pestOn(last), nullptr);
  const int good = goodFruits(*auger());
  EXPECT_EQ(auger()->fruitCount(), good);
  // Time for a spoiling that was still pending to strike, which would lower both the fruit's state
  // and the count.
  game().advance(2.f);
  EXPECT_TRUE(AugerExcavator::isGoodFruit(last));
  EXPECT_EQ(auger()->fruitCount(), good);
  // The spared fruit is among these, and the count reaches zero only if it can be picked like the
  // others.
  for (eng::Sprite* fruit : auger()->fruits())
    if (AugerExcavator::isGoodFruit(fruit)) game().dragNode(fruit, centre(auger()->basket()));
  EXPECT_EQ(game().logs().count("countFruit --: 0"), 1);
  game().advance(3.f);
  EXPECT_TRUE(endLayerShown());
}

TEST_F(AugerExcavatorTest, AFruitReleasedOutsideTheBasketReturnsToWhereItHung) {
  openGame();
  ASSERT_TRUE(playUntil(Stage::Picking));
  game().advance(1.f);
  eng::Sprite* fruit = nullptr;
  for (eng::Sprite* each : auger()->fruits())
    if (AugerExcavator::isGoodFruit(each)) fruit = each;
  ASSERT_NE(fruit, nullptr);
  const eng::Vec2 hangs = fruit->getPosition();
  const int count = auger()->fruitCount();
  // The offset leads up and to the right, clear of the basket, so the release is a miss.
  game().dragNode(fruit, centre(fruit) + eng::Vec2{150, 60});
  EXPECT_EQ(fruit->getPosition(), hangs);
  EXPECT_TRUE(fruit->isVisible());
  EXPECT_EQ(auger()->fruitCount(), count);
}

TEST_F(AugerExcavatorTest, TwoFruitsHeldAtOnceEachReturnToTheirOwnPlace) {
  openGame();
  ASSERT_TRUE(playUntil(Stage::Picking));
  // Lets the fruits come to rest first; the positions read below are the ones they must return to
  // exactly.
  game().advance(4.f);
  std::vector<eng::Sprite*> good;
  for (eng::Sprite* fruit : auger()->fruits())
    if (AugerExcavator::isGoodFruit(fruit)) good.push_back(fruit);
  ASSERT_GE(good.size(), 2u);
  eng::Sprite* first = good[0];
  eng::Sprite* second = good[1];
  const eng::Vec2 firstHome = first->getPosition(), secondHome = second->getPosition();
  const eng::Vec2 a = centre(first), b = centre(second);
  // Two touch ids overlap, and the second fruit is taken before the first is let go. A single
  // remembered home position would be overwritten here and send the first fruit to the second's
  // place.
  game().touchDown(a, 1);
  game().touchDown(b, 2);
  game().touchMove(a + eng::Vec2{30, 40}, 1);
  game().touchMove(b + eng::Vec2{-30, 40}, 2);
  game().touchUp(a + eng::Vec2{30, 40}, 1);
  game().touchUp(b + eng::Vec2{-30, 40}, 2);
  EXPECT_EQ(first->getPosition(), firstHome);
  EXPECT_EQ(second->getPosition(), secondHome);
}

// 10 and 9 lie on either side of the point where a leading zero is needed.
TEST_F(AugerExcavatorTest, TheClockCountsDownInTwoDigits) {
  EXPECT_EQ(auger::clockText(42), "00:42");
  EXPECT_EQ(auger::clockText(10), "00:10");
  EXPECT_EQ(auger::clockText(9), "00:09");
  EXPECT_EQ(auger::clockText(0), "00:00");
}

// A document without the orchard's nodes, or not a document at all: one
// line names what is missing and no game is made, so the finished puzzle
// keeps its home button instead of opening a broken scene.
class AugerExcavatorBrokenContentTest : public AugerExcavatorFixture,
                                        public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(AugerExcavatorBrokenContentTest, IsLoggedAndMakesNoGame) {
  const std::filesystem::path dir = dataDir() / "content";
  std::filesystem::create_directories(dir / "res/GameSmallScene");
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before create() reads it. It has the packaged document's relative path under a folder
  // that is then added to the search paths.
  std::ofstream(dir / "res/GameSmallScene/AugerExcavator.csb") << GetParam().first;
  eng::FileUtils::getInstance()->addSearchPath(dir.string());
  EXPECT_EQ(AugerExcavator::create(), nullptr);
  EXPECT_TRUE(game().logs().contains(GetParam().second));
}

// The first document is a valid scene and fails at the search for its nodes; the second already
// fails at being built. Each stage has its own log line.
INSTANTIATE_TEST_SUITE_P(
    Documents, AugerExcavatorBrokenContentTest,
    ::testing::Values(
        std::make_pair(R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node", "name": "Root_Node"}})",
                       "AugerExcavator: res/GameSmallScene/AugerExcavator.csb has no node Root_Node/Auger"),
        std::make_pair("not a scene", "AugerExcavator: cannot build res/GameSmallScene/AugerExcavator.csb")));

}  // namespace
