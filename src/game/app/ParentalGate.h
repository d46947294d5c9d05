#pragma once
// The parental gate shown before anything that leaves the game (a store
// page, the social page, sharing): a sum of two digits whose two-digit
// answer is typed on a keypad of the ten digits in a shuffled order. A
// grown-up answers it at once; a small child tapping at random gets
// through about once in a hundred tries. A wrong digit, the close button
// or a tap beside the board closes it and nothing opens.
//
// The gate lies over everything of the running scene and takes every
// touch while it is open. The prompt line is written in the current
// language; the task itself is only digits.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {
class Sprite;
namespace ui {
class Button;
class TextBMFont;
}  // namespace ui
}  // namespace eng

class ParentalGate : public eng::Layer {
 public:
  // Over the running scene; `onPassed` runs once, after the right answer.
  // nullptr (logged) when no scene runs.
  static eng::RefPtr<ParentalGate> open(std::function<void()> onPassed);
  // The gate currently open in the running scene, or nullptr.
  static ParentalGate* current();

  // Draws above every popup of the home scene.
  static constexpr float kGlobalZOrder = 40.f;

  int getFirstNumber() const { return _first; }
  int getSecondNumber() const { return _second; }
  int getAnswer() const { return _first + _second; }
  // The keypad's buttons; each one's tag is its digit.
  const std::vector<eng::ui::Button*>& getKeys() const { return _keys; }
  eng::ui::Button* keyForDigit(int digit) const;
  eng::Sprite* getBoard() const { return _board; }
  eng::ui::Button* getCloseButton() const { return _close; }
  bool isClosing() const { return _closing; }

 private:
  explicit ParentalGate(std::function<void()> onPassed) : _onPassed(std::move(onPassed)) {}
  bool init();
  void drawQuestion();
  void createPrompt();
  void createKeypad();
  void createTouchListener();
  void onDigit(int digit);
  void close(bool passed);
  void showTyped();

  std::function<void()> _onPassed;
  int _first = 0;
  int _second = 0;
  std::string _typed;
  bool _closing = false;
  eng::Sprite* _board = nullptr;
  eng::ui::Button* _close = nullptr;
  eng::Node* _backdrop = nullptr;
  eng::ui::TextBMFont* _question = nullptr;
  std::vector<eng::ui::Button*> _keys;
};
