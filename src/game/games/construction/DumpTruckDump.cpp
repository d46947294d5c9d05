// The dump truck game's tipping: a swipe on the truck's button at a hole
// tips the bed, the truck backs up dropping its load while two heaps of
// sand grow in the hole, the bed comes down, and the game goes on to the
// second stretch or to the win.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/DumpTruck.h"
#include "game/games/construction/ConstructionScenery.h"

using construction::kRightSound;

using construction::call;

void DumpTruck::dump() {
  eng::log("MOVE BUTTON");
  const bool second = _turn == SecondSwipe;
  if (second) eng::log("win");
  eng::Node* firstHeap = _nodeBg->getChildByName(second ? "cat2_66_0" : "cat2_66");
  eng::Node* secondHeap = _nodeBg->getChildByName(second ? "cat3_67_0" : "cat3_67");

  // The bed's timeline: its first track moves the load with the bed.
  if (_timeline) _bed->stopAction(_timeline.get());
  _timeline = eng::SceneDocument::loadTimeline(kSceneFile);
  if (_timeline) {
    _bed->runAction(_timeline);
    if (!_timeline->getTracks().empty()) {
      _timeline->getTracks()[0]->setNode(_bed);
      _timeline->getTracks()[0]->setNode(_load);
    }
    _timeline->play("anim", false);
  } else {
    eng::log("DumpTruck: %s has no timeline; the bed does not tip", kSceneFile);
  }
  _load->runAction(eng::FadeOut::create(1.f));
  if (_dust) _dust->resetSystem();

  _truck->stopAllActions();
  _truck->runAction(eng::Sequence::create(
      {eng::DelayTime::create(1.f), call([this] {
         _wheelAngle = -150;
         setRotate();
         _stoneSound.start(kStoneLoop, AudioManager::bSpeaker ? 1.f : 0.f);
       }),
       eng::MoveBy::create(3.f, {-600, 0}), eng::DelayTime::create(0.1f), call([this] {
         disableRotate();
         _wheelAngle = 150;
         setRotate();
       }),
       eng::DelayTime::create(0.1f), eng::MoveBy::create(3.f, {600, 0}), call([this] {
         disableRotate();
         _stoneSound.stop();
       })}));

  auto fadeIn = [](eng::Node* heap) { return call([heap] { if (heap) heap->runAction(eng::FadeIn::create(1.f)); }); };
  _root->runAction(eng::Sequence::create(
      {eng::DelayTime::create(3.f), fadeIn(firstHeap), eng::DelayTime::create(3.f), fadeIn(secondHeap),
       eng::DelayTime::create(1.f), call([this] {
         AudioManager::playEffect(kRightSound);
         if (_dust) _dust->stopSystem();
         if (_timeline) _timeline->play("anim2", false);
       }),
       eng::DelayTime::create(2.f), call([this] {
         _truck->runAction(eng::Sequence::create(
             {call([this] { setRotate(); }), eng::DelayTime::create(0.01f), call([this] { disableRotate(); })}));
       }),
       eng::DelayTime::create(2.f), call([this] { afterDump(); })}));
  ++_turn;
}

void DumpTruck::afterDump() {
  if (_turn > SecondStretch) {
    eng::log("win");
    isWin();
  } else {
    eng::log("TURN3");
    _turn = SecondStretch;
    activeTurn3();
  }
}
