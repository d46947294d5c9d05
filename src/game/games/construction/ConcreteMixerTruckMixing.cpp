// The ingredients: dragged from the table onto the drum, the drum turning,
// the bar filling, a building finished.
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/ConcreteMixerTruck.h"
#include "game/games/construction/ConcreteMixerTruckSetup.h"
#include "game/games/construction/ConstructionScenery.h"

using namespace concrete_mixer;

using construction::call;

namespace {

constexpr const char* kFillSchedule = "unload";
constexpr float kFillEvery = 0.01f;
constexpr float kFillBy = 0.1f;  // percent a tick: ten percent a second
// About 40 percent of the full 255 that a release restores.
constexpr uint8_t kHeldOpacity = 101;

}  // namespace

// One whole screen height below the origin keeps the tool out of sight until the next drag moves
// it.
void ConcreteMixerTruck::parkTool() { _tool->setPosition(0, -_visibleSize.height); }

// Each scale is absolute and the last is the resting 0.7, so pulses that follow closely or overlap
// cannot leave the truck a little larger each time.
void ConcreteMixerTruck::pulseTruck() {
  _truck->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.68f), eng::ScaleTo::create(0.1f, 0.72f), eng::ScaleTo::create(0.1f, 0.7f)}));
}

// Follows one touch on an ingredient: Began gives the tool that ingredient's picture, Moved
// carries it under the finger, and a Cancelled touch over the drum hands the button to dropOnDrum.
// Began and Moved return early, because the code after the switch parks the tool and restores the
// button.
void ConcreteMixerTruck::buttonListener(eng::Ref* sender, eng::ui::TouchEventType type) {
  auto* button = dynamic_cast<eng::ui::Button*>(sender);
  if (!button) return;
  switch (type) {
    case eng::ui::TouchEventType::Began:
      eng::log("%s", button->getName().c_str());
      _tool->setTexture(ingredientPicture(button->getName()));
      return;
    case eng::ui::TouchEventType::Moved:
      button->setOpacity(kHeldOpacity);
      // The touch comes in world space and the tool is placed in this layer's space, hence the
      // conversion.
      _tool->setPosition(convertToNodeSpace(button->getTouchMovePosition()));
      return;
    case eng::ui::TouchEventType::Ended:
      // An Ended touch just logs the overlap; the drop itself hangs on Cancelled.
      if (AudioManager::getInstance()->nodeIntersectsNode(_tool.get(), _drum)) eng::log("CHAM ENDED");
      break;
    case eng::ui::TouchEventType::Cancelled:
      if (AudioManager::getInstance()->nodeIntersectsNode(_tool.get(), _drum)) {
        eng::log("CHAM CANCELED");
        dropOnDrum(button);
      }
      break;
  }
  // Whatever the drop did, the carried ingredient goes back: one dropped
  // before the truck stands at its building, or while the drum turns, is
  // not left lying where the finger let go.
  parkTool();
  button->setOpacity(255);
}

void ConcreteMixerTruck::dropOnDrum(eng::ui::Button* button) {
  // Before the truck stands at a building, and while the drum turns, a drop
  // does nothing at all.
  if (!_atBuilding || _mixing || _step < 0 || _step >= kStepCount) return;
  // The range check on _step above must stay ahead of this lookup, which has no bounds check of
  // its own. The entry is compared with the button's name, so the two spellings must match
  // exactly.
  const char* wanted = kListColor[static_cast<size_t>(_step)];
  if (button->getName() == wanted) {
    startMixing();
    return;
  }
  playSound(kFailSound);
  eng::log("CURRENT PAGE INDEX %i", _tableChoose->getCurrentPageIndex());
  // The hint needs the wanted button to be on the page now shown; on another page the child hears
  // just the fail sound.
  if (eng::ui::Button* right = buttonOnPage(shownPage(), wanted)) AudioManager::getInstance()->guideClick2(right);
}

// Starts the drum for one ingredient. _mixing goes up here and comes down in setStep once the bar
// is full, so further drops are refused during the turning and the filling alike.
void ConcreteMixerTruck::startMixing() {
  playSound(kRightSound);
  _mixing = true;
  pulseTruck();
  eng::RefPtr<eng::Animation> turning = eng::Animation::create();
  for (const char* frame : kDrumFrames) turning->addSpriteFrameWithFile(frame);
  // Three frames at 0.2 s make one turn of the drum in 0.6 s.
  turning->setDelayPerUnit(0.2f);
  eng::RefPtr<eng::Action> turn = eng::RepeatForever::create(eng::Animate::create(turning));
  // The tag lets the delayed call below end this endless turn by itself, without touching other
  // actions on the drum.
  turn->setTag(kDrumTurnTag);
  _drum->runAction(turn);
  // The old loop has to stop before its id is overwritten, or nothing here could stop it later.
  eng::AudioEngine::getInstance()->stop(_sound);
  _sound = playSound(kDrumSound, true);
  // The step takes effect only after kMixSeconds. controlStep reads _step at that moment, so _step
  // must still be the one whose ingredient was dropped.
  _drum->runAction(eng::Sequence::create({eng::DelayTime::create(kMixSeconds), call([this] {
                                            controlStep();
                                            _drum->stopActionByTag(kDrumTurnTag);
                                            _drum->setTexture(kDrumFrames[0]);
                                            eng::AudioEngine::getInstance()->stop(_sound);
                                            _sound = -1;
                                          })}));
}

void ConcreteMixerTruck::controlStep() {
  playSound(kRightSound);
  pulseTruck();
  // The percent is a target level for the bar, not an amount to add to it.
  setStep(bar(buildingOfStep(_step)), kListPercent[static_cast<size_t>(_step)]);
  // On a building's last step _mixing falls as soon as the bar is full, about three seconds before
  // _nextStep. Clearing _atBuilding now keeps drops refused through that gap.
  if (finishesBuilding(_step)) {
    _atBuilding = false;
    _tableChoose->runAction(eng::MoveBy::create(0.4f, {0, kTableRise}));
  }
  if (_concrete) {
    const eng::Color4F colour = concreteColor(_step);
    // Equal start and end colours keep each particle one colour for its whole life. The reset
    // starts the pour again after setStep stopped it for the previous ingredient.
    _concrete->setStartColor(colour);
    _concrete->setEndColor(colour);
    _concrete->resetSystem();
  }
}

// Raises the bar tick by tick to the target. Going from 20 to 30 percent takes about 100 ticks of
// 0.1, roughly one second; the elapsed time passed in is ignored, so progress counts ticks.
void ConcreteMixerTruck::setStep(eng::ui::LoadingBar* bar, int percent) {
  // The level is counted here: the bar holds its percent at 100, which a
  // last step would then never pass.
  schedule(
      [this, bar, percent, level = bar->getPercent()](float) mutable {
        level += kFillBy;
        bar->setPercent(level);
        if (level <= static_cast<float>(percent)) return;
        _mixing = false;
        unschedule(kFillSchedule);
        // The loop ends one tick past the target, so the bar is set back to the exact percent.
        bar->setPercent(static_cast<float>(percent));
        if (_concrete) _concrete->stopSystem();
        if (!finishesBuilding(_step)) {
          _nextStep = true;
          return;
        }
        // The building appears after 0.5 s and _nextStep follows 2.5 s later, three seconds in
        // all. finishBuilding still reads _step, so _step must not advance before _nextStep is
        // raised.
        bar->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), call([this, bar] { finishBuilding(bar); }),
                                              eng::DelayTime::create(2.5f), call([this] { _nextStep = true; })}));
      },
      kFillEvery, kFillSchedule);
}

void ConcreteMixerTruck::finishBuilding(eng::ui::LoadingBar* bar) {
  // The same building number picked the bar in controlStep, so the pictures and the bars must be
  // listed in the same order.
  bar->loadTexture(kFinishedPictures[static_cast<size_t>(buildingOfStep(_step))]);
  _rabbit->stopAllActions();
  _rabbit->setAnimation(0, "yeah", true);
  AudioManager::playEffect(kYeahSound);
  AudioManager::playEffect(kRightSound);
  if (_concrete) _concrete->stopSystem();
  ranEndParticle(bar);
}
