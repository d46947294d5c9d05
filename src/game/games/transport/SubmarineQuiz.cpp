// The picture quiz of a treasure box, the opened or faded box, the rising
// star and the end.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Submarine.h"

namespace {

constexpr const char* kQuestionPicture = "SmallGame/Submarine/Question/%i.png";
constexpr const char* kOpenedBox = "SmallGame/Submarine/Mode1/box2.png";
constexpr const char* kStar = "SmallGame/RoadRoller/star.png";
constexpr const char* kSparkles = "Par/parHardSmall.plist";
constexpr const char* kRightSound = "Music/Right.mp3";
constexpr float kQuizSlideSeconds = 0.4f;
constexpr float kQuizEaseRate = 0.7f;
constexpr int kStarSpinTag = 1;
constexpr int kStarZOrder = 1000;
constexpr int kSparkleZOrder = 1;

std::string questionPicture(int index) {
  char path[64];
  std::snprintf(path, sizeof path, kQuestionPicture, index);
  return path;
}

void showPicture(eng::ui::Button* button, int index) {
  const std::string picture = questionPicture(index);
  button->loadTextures(picture, picture, picture);
  // The tag records which picture the button shows; answers are judged by comparing tags, not
  // pictures.
  button->setTag(index);
}

}  // namespace

void Submarine::activeQuestion() {
  if (_quizOut) return;  // one quiz at a time; the open one stays where it is
  if (_listAnswer.size() < 2) {
    // Without pictures to choose from the box cannot be asked; it opens
    // so that the game still comes to its end.
    eng::log("Submarine: the quiz has no pictures to choose; the box opens by itself");
    _quizOut = true;
    for (eng::Sprite* box : _listTreasure)
      if (box->getTag() == kBoxAsked) {
        box->setTag(kBoxAnswered);
        openBox(box);
      }
    // Counts the box and clears _quizOut just as a tapped answer does, so this path also leads to
    // the end of the game.
    hideQuestion();
    return;
  }
  for (size_t i = 0; i < _listAnswer.size(); ++i) showPicture(_listAnswer[i], static_cast<int>(i));
  // k starts at 1 so that button 0 never copies itself. With five buttons and k = 3 the tags 0, 1,
  // 2, 3, 4 become 3, 1, 2, 3, 4, which leaves exactly one match among the other four.
  const int k = eng::randomInt(1, static_cast<int>(_listAnswer.size()) - 1);
  showPicture(_listAnswer[0], _listAnswer[static_cast<size_t>(k)]->getTag());

  _quizOut = true;
  // Hiding the controls lets go of a held joystick.
  _ui->setVisible(false);
  _questionPanel->stopAllActions();
  // The slide is relative, so old moves are stopped and the start is reset first. From -w, a move
  // of 1.5 * w ends at w / 2: for a width of 1000, from -1000 to 500, the middle of the screen.
  _questionPanel->setPositionX(-_visibleSize.width);
  _questionPanel->runAction(eng::EaseElasticInOut::create(
      eng::MoveBy::create(kQuizSlideSeconds, {1.5f * _visibleSize.width, 0.f}), kQuizEaseRate));
}

void Submarine::buttonQuestion(eng::Ref* sender, eng::ui::TouchEventType type) {
  // hideQuestion clears _quizOut, so the first press settles the quiz and further presses do
  // nothing until the next one.
  if (type != eng::ui::TouchEventType::Began || !_quizOut) return;
  auto* button = dynamic_cast<eng::ui::Button*>(sender);
  if (!button || _listAnswer.empty()) return;
  eng::log("btn %s", button->getName().c_str());
  const bool right = button->getTag() == _listAnswer[0]->getTag();
  // On the third answer this already starts the end delay, and the box opens or fades while it
  // runs.
  hideQuestion();
  for (eng::Sprite* box : _listTreasure) {
    eng::log(right ? "Mo KHO BAU DUNG" : "Mo KHO BAU SAI");
    if (box->getTag() != kBoxAsked) continue;
    // Once marked as answered, the box is passed over when later quizzes are settled.
    box->setTag(kBoxAnswered);
    if (right)
      openBox(box);
    else
      fadeBox(box);
  }
}

void Submarine::openBox(eng::Sprite* box) {
  eng::AudioEngine::getInstance()->play2d(kRightSound, false, AudioManager::bSpeaker ? 1.f : 0.f);
  std::vector<eng::RefPtr<eng::FiniteTimeAction>> shake;
  // Six steps of 0.05 s fill the 0.3 s before the picture changes. Right and left steps cancel
  // out, so the box is back in its place when the sparkles and the star read its position.
  for (int i = 0; i < 6; ++i) shake.push_back(eng::MoveBy::create(0.05f, {i % 2 == 0 ? 5.f : -5.f, 0.f}));
  box->runAction(eng::Spawn::create({
      eng::Sequence::create({eng::ScaleTo::create(0.1f, 0.7f), eng::DelayTime::create(0.1f),
                             eng::ScaleTo::create(0.1f, 1.f)}),
      eng::Sequence::create(shake),
      eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this, box] {
                               box->setTexture(kOpenedBox);
                               if (eng::RefPtr<eng::ParticleSystem> sparkles = eng::ParticleSystem::create(kSparkles)) {
                                 // A duration of -1 keeps the sparkles going without end.
                                 sparkles->setDuration(-1);
                                 sparkles->setStartSize(7);
                                 sparkles->setEndSize(9);
                                 sparkles->setEndSizeVar(10);
                                 sparkles->setPosition(box->getPosition());
                                 // Sharing the box's parent makes the box's position valid for the
                                 // sparkles and lets them scroll with the map.
                                 _sceneRoot->addChild(sparkles, kSparkleZOrder);
                               }
                               createStar(box->getPosition());
                             })}),
  }));
}

// The box turns transparent but is not removed, so its pointer in _listTreasure stays valid.
void Submarine::fadeBox(eng::Sprite* box) { box->runAction(eng::FadeOut::create(2.f)); }

// Ends a quiz whether the answer was right or wrong. It must run once per quiz, since each call
// counts towards kBoxCount.
void Submarine::hideQuestion() {
  _quizOut = false;
  _ui->setVisible(true);
  // A tap may come while the panel is still sliding in; the rest of that slide would carry it away
  // from its parking place.
  _questionPanel->stopAllActions();
  _questionPanel->setPositionX(-_visibleSize.width);
  ++_answerCount;
  if (_answerCount == kBoxCount) winGame();
}

void Submarine::createStar(eng::Vec2 position) {
  eng::RefPtr<eng::Sprite> star = eng::Sprite::create(kStar);
  star->setScale(0.01f);
  star->setPosition(position);
  _sceneRoot->addChild(star, kStarZOrder);
  eng::RefPtr<eng::Action> spin = eng::RepeatForever::create(eng::RotateBy::create(0.4f, -360.f));
  // The spin never ends by itself; the tag lets the callback below stop it without touching the
  // star's other actions.
  spin->setTag(kStarSpinTag);
  star->runAction(spin);
  star->runAction(eng::Spawn::create({eng::MoveBy::create(1.9f, {0.f, _visibleSize.height / 3}),
                                      eng::ScaleTo::create(1.9f, 1.f)}));
  // A plain pointer, because a counted reference inside the star's own action would make the star
  // keep itself alive.
  eng::Sprite* shown = star;
  // Waits out the 1.9 s rise, sets the star upright, pulses it, fades it and removes it after
  // about 2.73 s in all.
  star->runAction(eng::Sequence::create({
      eng::DelayTime::create(2.01f),
      eng::CallFunc::create([shown] {
        shown->stopActionByTag(kStarSpinTag);
        shown->setRotation(0);
      }),
      eng::DelayTime::create(0.01f),
      eng::ScaleTo::create(0.3f, 1.5f),
      eng::ScaleTo::create(0.3f, 0.9f),
      eng::FadeOut::create(0.1f),
      eng::DelayTime::create(0.01f),
      eng::RemoveSelf::create(),
  }));
}

void Submarine::winGame() {
  if (_won) return;
  _won = true;
  // hideQuestion has just shown the controls again, so they are hidden here, after it.
  _ui->setVisible(false);
  _sceneRoot->runAction(eng::Sequence::create({
      eng::DelayTime::create(kEndDelay),
      eng::CallFunc::create([this] { AudioManager::getInstance()->createEndGame(this); }),
  }));
}
