// The end of the second crane game: the child drags the six loads from the
// ground back onto the empty places of the truck; the sixth put back wins.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/CraneKit.h"
#include "game/games/construction/MiniCrane2.h"
#include "game/games/construction/ConstructionScenery.h"

using construction::call;

// Called once the crane has driven off, when craneLeaves has set _loadCount back to 0, so the same
// counter now counts loads put back. From here isDragPhase() is true.
void MiniCrane2::addListener() {
  _dragPhase = true;
  _touchListener = eng::EventListenerTouchOneByOne::create();
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
  _touchListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onTouchMoved(touch, event); };
  _touchListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); };
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  // Every load gets its own clone, so getCurrentTarget() in the handlers names the load that was
  // touched. The template in _touchListener is never registered itself.
  for (eng::Sprite* load : _listPlaced) dispatcher->addEventListenerWithSceneGraphPriority(_touchListener->clone(), load);
  if (!_listPlaced.empty()) activeGuide(_listPlaced.back());
}

// The touch is tested in the load's own space, so a load turned by _loadRotation is still hit
// where it is drawn. Returning false leaves the touch to the other loads.
bool MiniCrane2::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  auto* load = static_cast<eng::Node*>(event->getCurrentTarget());
  const eng::Vec2 at = load->convertToNodeSpace(touch->getLocation());
  const eng::Size size = load->getContentSize();
  if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) return false;
  eng::log("Click %s", load->getName().c_str());
  _dragStart = load->getPosition();
  return true;
}

void MiniCrane2::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  auto* load = static_cast<eng::Node*>(event->getCurrentTarget());
  load->setPosition(load->getPosition() + touch->getDelta());
}

// Takes the first truck place that is still empty (tag 0) and touches the load. With no such place
// the load just returns to where the drag began.
void MiniCrane2::onTouchEnded(eng::Touch*, eng::Event* event) {
  auto* load = static_cast<eng::Node*>(event->getCurrentTarget());
  for (eng::Node* place : _listLoad) {
    if (place->getTag() != 0 || !crane::nodesMeet(load, place)) continue;
    eng::log("Right");
    _loadCount += 1;
    load->setVisible(false);
    // Hiding the load does not unhook its listener; without the pause an invisible load could
    // still be picked up.
    eng::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(load);
    AudioManager::playEffect(crane::kRightSound);
    place->setColor(eng::Color3B::white());
    // The place may still be running an action from its fade-out, which would work against the
    // fade-in.
    place->stopAllActions();
    place->runAction(eng::FadeIn::create(0.5f));
    // Tag 1 marks the place as filled, so later loads skip it and the scripted child no longer
    // aims for it.
    place->setTag(1);
    place->setLocalZOrder(-1);
    if (_loadCount == kLoadCount) winGame();
    break;
  }
  load->setPosition(_dragStart);
}

// Blinks a hand over the node for about 1.1 seconds (five fades of 0.2 plus 0.1), after which it
// removes itself. The position is in the node's own space, 40 below its top edge.
void MiniCrane2::activeGuide(eng::Node* node) {
  eng::RefPtr<eng::Sprite> hand = eng::Sprite::create(AudioManager::kGuideImage);
  hand->setScale(2.f);
  hand->setPosition(node->getContentSize().width / 2, node->getContentSize().height - 40);
  node->addChild(hand, 1);
  hand->runAction(eng::Sequence::create({eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f), eng::FadeOut::create(0.2f),
                                         eng::FadeIn::create(0.2f), eng::FadeOut::create(0.2f),
                                         eng::DelayTime::create(0.1f), eng::RemoveSelf::create()}));
}

// _won is set at once, so the scripted child stops, while the end screen waits 2 seconds for the
// cheer.
void MiniCrane2::winGame() {
  _won = true;
  crane::playSpeakerEffect(crane::kYaySound);
  _root->runAction(eng::Sequence::create({eng::DelayTime::create(2.f), call([this] {
                                            _joystick->setVisible(false);
                                            AudioManager::strVehicleChoose = "MiniCrane";
                                            AudioManager::getInstance()->createEndGame(this);
                                          })}));
}
