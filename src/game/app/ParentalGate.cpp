/*
 * Shows a sum with a two-digit answer over the running scene and runs a callback only when its
 * digits are typed in order. open() closes an earlier gate, builds the new one through init() and
 * adds it to the scene; key presses go to onDigit(), which checks them against the answer one at a
 * time. A correct last digit, a wrong digit, the close button and a tap beside the board all end
 * in close(). Its _closing flag makes that happen once, and onDigit(), current() and the outside
 * listener read it too.
 */
#include "game/app/ParentalGate.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/app/GameUtils.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"

namespace {

constexpr const char* kName = "ParentalGate";
constexpr const char* kDigitFont = "fonts/Gate/digits.fnt";
constexpr int kKeyColumns = 5;
constexpr float kKeyPitch = 132.f;       // keys are 116 units, 16 apart
constexpr float kPromptMaxWidth = 660.f;  // clear of the close button
constexpr float kBottomBand = 44.f;
constexpr float kMinBoardScale = 0.88f;  // 116-unit keys stay above 100
const eng::Color3B kInk{46, 42, 59};

// The point is brought into the node's own space, where the content size is unscaled, so the test
// stays right while the board grows or shrinks.
bool inside(eng::Node* node, const eng::Vec2& worldPoint) {
  const eng::Size& size = node->getContentSize();
  return eng::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

}  // namespace

eng::RefPtr<ParentalGate> ParentalGate::open(std::function<void()> onPassed) {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (!scene) {
    eng::log("ParentalGate: no running scene to show the gate in; nothing opens");
    return nullptr;
  }
  if (ParentalGate* open = current()) open->close(false);  // one gate at a time
  eng::RefPtr<ParentalGate> gate(new ParentalGate(std::move(onPassed)));
  // A failed init() leaves before addChild, so the scene never holds a half-built gate; an earlier
  // gate closed above stays closed.
  if (!gate->init()) return nullptr;
  scene->addChild(gate, 10000, kName);
  // Comes after init() because the recursion reaches only the nodes that exist by now, keys and
  // labels included.
  GameUtils::setGlobalZOrderRecursive(gate, kGlobalZOrder);
  eng::log("ParentalGate: %d + %d", gate->_first, gate->_second);
  return gate;
}

ParentalGate* ParentalGate::current() {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  for (eng::Node* child : scene->getChildren()) {
    auto* gate = dynamic_cast<ParentalGate*>(child);
    // A closing gate is still a child of the scene until its shrink ends, so it has to be skipped
    // here.
    if (gate && !gate->_closing) return gate;
  }
  return nullptr;
}

bool ParentalGate::init() {
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  // A two-digit answer: a child has to hit two keys in the right order.
  _first = eng::randomInt(2, 9);
  // The lower bound keeps the sum at 10 or more: a first number of 2 allows 8 to 9, while 9 allows
  // 2 to 9, so answers run from 10 to 18.
  _second = eng::randomInt(std::max(2, 10 - _first), 9);

  eng::RefPtr<eng::LayerColor> backdrop = eng::LayerColor::create(eng::Color4B{46, 42, 59, 170});
  backdrop->setName("gate_backdrop");
  addChild(backdrop);
  _backdrop = backdrop;

  eng::RefPtr<eng::Sprite> board = eng::Sprite::create("Language/popup_bg.png");
  if (!board) {
    eng::log("ParentalGate: no board picture Language/popup_bg.png; nothing opens");
    return false;
  }
  board->setName("gate_board");
  addChild(board, 1);
  _board = board;
  // Short screens get a smaller board, clear of the wrists' band; its keys
  // stay above 100 units.
  const float boardHeight = board->getContentSize().height;
  const float fit = std::clamp((visible.height - 2 * kBottomBand) / boardHeight, kMinBoardScale, 1.f);
  board->setScale(fit);
  // When the scale hits its minimum, the bottom edge stays on the band and the excess goes
  // upwards. A board 700 high on a 680 screen asks for 592 / 700 = 0.85, gets 0.88 and is 616
  // high; its centre is max(340, 44 + 308) = 352, so it spans 44 to 660.
  board->setPosition(visible.width / 2, std::max(visible.height / 2, kBottomBand + boardHeight * fit / 2));

  eng::RefPtr<eng::ui::Button> closeButton = eng::ui::Button::create("Language/close.png");
  const eng::Size& boardSize = board->getContentSize();
  closeButton->setName("gate_close");
  closeButton->setPosition(boardSize.width - closeButton->getContentSize().width * 0.45f,
                           boardSize.height - closeButton->getContentSize().height * 0.45f);
  closeButton->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::Ended) close(false);
  });
  board->addChild(closeButton, 5);
  _close = closeButton;

  drawQuestion();
  createPrompt();
  createKeypad();
  // Needs _board and _backdrop, to which the listeners are attached.
  createTouchListener();

  board->setScale(board->getScale() * 0.8f);
  // The scale is read after the shrink, so dividing by 0.8 gives back the fitted size: 0.88 drops
  // to 0.704 and grows to 0.88 again.
  board->runAction(eng::ScaleTo::create(0.2f, board->getScale() / 0.8f));
  return true;
}

void ParentalGate::drawQuestion() {
  const eng::Size& boardSize = _board->getContentSize();
  eng::RefPtr<eng::ui::TextBMFont> question = eng::ui::TextBMFont::create("", kDigitFont);
  question->setName("gate_question");
  question->setColor(kInk);
  question->setTouchEnabled(false);
  question->setPosition(boardSize.width / 2, boardSize.height - 150.f);
  _board->addChild(question, 2);
  _question = question;
  showTyped();
}

void ParentalGate::showTyped() {
  std::string shown = _typed;
  while (shown.size() < 2) shown += "?";
  _question->setString(std::to_string(_first) + " + " + std::to_string(_second) + " = " + shown);
}

void ParentalGate::createPrompt() {
  // Written for the grown-up, in the language the game speaks now.
  const std::string code = LanguageManager::currentCode();
  const std::string text = LanguageManager::getInstance()->getStringInLanguage(code, "GATE");
  // Without a text the gate still works, since the sum itself needs no language.
  if (text.empty()) return;
  eng::RefPtr<eng::Label> prompt =
      eng::Label::createWithBMFont(LanguageManager::fontFileForCode(code), text, eng::TextHAlignment::Center);
  prompt->setName("gate_prompt");
  prompt->setColor(kInk);
  const eng::Size& size = prompt->getContentSize();
  float scale = 0.6f;
  // Text wider than 1100 units would pass the limit at 0.6; one of 1320 gets 660 / 1320 = 0.5.
  if (size.width * scale > kPromptMaxWidth) scale = kPromptMaxWidth / size.width;
  prompt->setScale(scale);
  const eng::Size& boardSize = _board->getContentSize();
  prompt->setPosition(boardSize.width / 2, boardSize.height - 82.f);
  _board->addChild(prompt, 2);
}

void ParentalGate::createKeypad() {
  // The digits in a new order each time, so that the answer's keys are
  // never where a child saw a grown-up tap them.
  std::array<int, 10> digits{};
  std::iota(digits.begin(), digits.end(), 0);
  // A Fisher-Yates shuffle: each position from the last down to 1 swaps with one at or before it,
  // so every digit stays on the keypad exactly once.
  for (size_t p = digits.size() - 1; p > 0; --p)
    std::swap(digits[p], digits[static_cast<size_t>(eng::randomInt(0, static_cast<int>(p)))]);

  const eng::Size& boardSize = _board->getContentSize();
  // Centres the five columns: their offsets from the middle are -264, -132, 0, 132 and 264.
  const float left = boardSize.width / 2 - kKeyPitch * (kKeyColumns - 1) / 2;
  const float topRow = 250.f, rowGap = kKeyPitch;
  for (size_t slot = 0; slot < digits.size(); ++slot) {
    const int digit = digits[slot];
    eng::RefPtr<eng::ui::Button> key = eng::ui::Button::create("Gate/key.png");
    key->setName("gate_key" + std::to_string(digit));
    key->setTag(digit);
    key->setZoomOnPress(true);
    // Slot 7, for example, lands in column 2 of row 1: the middle of the board, at height 250 -
    // 132 = 118.
    key->setPosition(left + kKeyPitch * static_cast<float>(slot % kKeyColumns),
                     topRow - rowGap * static_cast<float>(slot / kKeyColumns));
    key->addTouchEventListener([this, digit](eng::Ref*, eng::ui::TouchEventType type) {
      if (type == eng::ui::TouchEventType::Ended) onDigit(digit);
    });
    eng::RefPtr<eng::ui::TextBMFont> label = eng::ui::TextBMFont::create(std::to_string(digit), kDigitFont);
    label->setTouchEnabled(false);
    label->setColor(kInk);
    label->setPosition(key->getContentSize().width / 2, key->getContentSize().height / 2);
    key->addChild(label);
    _board->addChild(key, 3);
    _keys.push_back(key);
  }
}

void ParentalGate::createTouchListener() {
  // The board keeps taps between its keys; anything beside it closes the gate.
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  eng::RefPtr<eng::EventListenerTouchOneByOne> boardListener = eng::EventListenerTouchOneByOne::create();
  boardListener->setSwallowTouches(true);
  boardListener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
    return inside(_board, touch->getLocation());
  };
  // This listener has to be asked before the backdrop's, which claims every touch; the board's
  // higher z-order puts it in front.
  dispatcher->addEventListenerWithSceneGraphPriority(boardListener, _board);

  eng::RefPtr<eng::EventListenerTouchOneByOne> outside = eng::EventListenerTouchOneByOne::create();
  outside->setSwallowTouches(true);
  // It keeps swallowing while the gate closes, so that a hurried second
  // tap does not reach the scene below.
  outside->onTouchBegan = [this](eng::Touch*, eng::Event*) {
    if (!_closing) {
      eng::log("ParentalGate: tap beside the board; closed");
      close(false);
    }
    return true;
  };
  dispatcher->addEventListenerWithSceneGraphPriority(outside, _backdrop);
}

// Searches by tag, because the shuffle leaves no link between a key's position and its digit; a
// digit outside 0 to 9 gives nullptr.
eng::ui::Button* ParentalGate::keyForDigit(int digit) const {
  for (eng::ui::Button* key : _keys)
    if (key->getTag() == digit) return key;
  return nullptr;
}

void ParentalGate::onDigit(int digit) {
  if (_closing) return;
  AudioManager::playEffect("Music/click.mp3");
  const std::string answer = std::to_string(getAnswer());
  _typed += static_cast<char>('0' + digit);
  // Compares only as many characters as are typed. For the answer 15, "1" matches and waits for
  // more, "15" passes, and a first "5" closes the gate at once.
  if (answer.compare(0, _typed.size(), _typed) != 0) {
    eng::log("ParentalGate: wrong answer; closed");
    close(false);
    return;
  }
  // Drawn before the gate closes, so the full answer shows while the board shrinks.
  showTyped();
  if (_typed == answer) close(true);
}

void ParentalGate::close(bool passed) {
  if (_closing) return;
  // Goes up before anything else, so that a gate opened from the callback does not find this one
  // through current().
  _closing = true;
  for (eng::ui::Button* key : _keys) key->setEnabled(false);
  if (_close) _close->setEnabled(false);
  // The node leaves the scene only when the shrink ends; until then the backdrop's listener goes
  // on swallowing taps.
  _board->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.15f, 0.f), eng::CallFunc::create([this] { removeFromParent(); })}));
  if (!passed) return;
  eng::log("ParentalGate: passed");
  // Moved out first: the link may open another gate.
  std::function<void()> onPassed = std::move(_onPassed);
  // Runs at once, while the board is still shrinking; an empty function is allowed and does
  // nothing.
  if (onPassed) onPassed();
}
