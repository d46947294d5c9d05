// The parental gate over a plain scene, with the real content.
#include "game/app/ParentalGate.h"

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/support/GameFixture.h"

namespace {

// Runs each test on an empty scene that has been stepped once, so the gate opens over nothing else
// that could take a tap. The tests press keys by digit, never by position, because the keys change
// places from one gate to the next.
class ParentalGateTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game().runScene(eng::Scene::create());
    game().step();
  }
  // Zeroes the count, so one test can open several gates in turn, then gives the gate 0.3 s to
  // appear. The local RefPtr is released on return: the raw pointer relies on the gate being held
  // elsewhere, so don't use it once gateGone() has returned true.
  ParentalGate* openGate() {
    _passed = 0;
    eng::RefPtr<ParentalGate> gate = ParentalGate::open([this] { ++_passed; });
    game().advance(0.3f);
    return gate;
  }
  // An ASSERT in a helper leaves only the helper: after a missed tap the test is marked failed but
  // carries on.
  void tapKey(ParentalGate* gate, int digit) {
    ASSERT_TRUE(game().tapNode(gate->keyForDigit(digit)));
    game().step();
  }
  // Moves the clock by 0.3 s before looking, so anything that must be seen during the closing has
  // to be checked before this call.
  bool gateGone() {
    game().advance(0.3f);
    return ParentalGate::current() == nullptr && game().runningScene()->getChildByName("ParentalGate") == nullptr;
  }
  int _passed = 0;
};

TEST_F(ParentalGateTest, TheRightAnswerOpensOnceAndTheGateGoes) {
  ParentalGate* gate = openGate();
  ASSERT_NE(gate, nullptr);
  EXPECT_GE(gate->getAnswer(), 10) << "two keys to hit";
  EXPECT_LE(gate->getAnswer(), 18);
  ASSERT_EQ(gate->getKeys().size(), 10u);
  auto* question = dynamic_cast<eng::ui::TextBMFont*>(gate->getBoard()->getChildByName("gate_question"));
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->hasFont());
  const std::string sum = std::to_string(gate->getFirstNumber()) + " + " + std::to_string(gate->getSecondNumber());
  EXPECT_EQ(question->getString(), sum + " = ??");
  EXPECT_NE(gate->getBoard()->getChildByName("gate_prompt"), nullptr) << "the grown-up's line in the language";

  const std::string answer = std::to_string(gate->getAnswer());
  tapKey(gate, answer[0] - '0');
  EXPECT_EQ(_passed, 0);
  EXPECT_EQ(question->getString(), sum + " = " + answer[0] + "?");
  tapKey(gate, answer[1] - '0');
  EXPECT_EQ(_passed, 1);
  // Taps during the closing reach nothing.
  game().tap({667, 375});
  EXPECT_EQ(_passed, 1);
  EXPECT_TRUE(gateGone());
}

enum class WayOut { WrongFirstDigit, WrongSecondDigit, TapBeside, CloseButton };

class ParentalGateRefusalTest : public ParentalGateTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(ParentalGateRefusalTest, NothingOpensAndTheGateCloses) {
  ParentalGate* gate = openGate();
  ASSERT_NE(gate, nullptr);
  const std::string answer = std::to_string(gate->getAnswer());
  const int first = answer[0] - '0', second = answer[1] - '0';
  switch (GetParam()) {
    // The sums start at 10 and end at 18, so the first digit is 1 and the key tapped here is 2.
    case WayOut::WrongFirstDigit: tapKey(gate, (first + 1) % 10); break;
    case WayOut::WrongSecondDigit:
      tapKey(gate, first);
      // The remainder keeps the key within 0 to 9 and never gives the right digit back: for 18, 8
      // + 3 = 11 becomes 1.
      tapKey(gate, (second + 3) % 10);
      break;
    case WayOut::TapBeside:
      game().tap({20, 375});
      game().step();
      break;
    case WayOut::CloseButton:
      ASSERT_TRUE(game().tapNode(gate->getCloseButton()));
      game().step();
      break;
  }
  // Read before gateGone(), which lets the closing finish.
  EXPECT_TRUE(gate->isClosing());
  EXPECT_TRUE(gateGone());
  EXPECT_EQ(_passed, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ParentalGateRefusalTest,
                         ::testing::Values(WayOut::WrongFirstDigit, WayOut::WrongSecondDigit, WayOut::TapBeside,
                                           WayOut::CloseButton));

TEST_F(ParentalGateTest, ATapOnTheBoardBetweenTheKeysKeepsItOpen) {
  ParentalGate* gate = openGate();
  ASSERT_NE(gate, nullptr);
  // The point is given in the board's own space and converted, so it stays on the board wherever
  // the board is placed.
  game().tap(gate->getBoard()->convertToWorldSpace({60, 60}));
  game().step();
  EXPECT_FALSE(gate->isClosing());
  EXPECT_EQ(ParentalGate::current(), gate);
}

// Follows the key of the first digit over twelve gates. Places are cut to whole numbers so that
// they compare exactly in the set. Repeats are fine: four different places and four different sums
// are enough.
TEST_F(ParentalGateTest, TheAnswerIsNotAlwaysAtTheSamePlace) {
  std::set<std::pair<int, int>> firstKeyPlaces, questions;
  for (int round = 0; round < 12; ++round) {
    ParentalGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    const std::string answer = std::to_string(gate->getAnswer());
    const eng::Vec2 place = gate->keyForDigit(answer[0] - '0')->getPosition();
    firstKeyPlaces.insert({static_cast<int>(place.x), static_cast<int>(place.y)});
    questions.insert({gate->getFirstNumber(), gate->getSecondNumber()});
    game().tap({20, 375});  // close it
    ASSERT_TRUE(gateGone());
  }
  EXPECT_GT(firstKeyPlaces.size(), 3u);
  EXPECT_GT(questions.size(), 3u);
}

// Calls open() directly, with no time passing in between, so the first gate is still there to be
// seen closing. The RefPtrs keep both gates alive for the checks, and being replaced must not
// count as passing.
TEST_F(ParentalGateTest, OneGateAtATime) {
  eng::RefPtr<ParentalGate> first = ParentalGate::open([this] { ++_passed; });
  eng::RefPtr<ParentalGate> second = ParentalGate::open([this] { ++_passed; });
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->isClosing());
  EXPECT_EQ(ParentalGate::current(), second.get());
  EXPECT_EQ(_passed, 0);
}

}  // namespace
