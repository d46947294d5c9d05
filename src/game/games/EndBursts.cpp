/*
 * Shows pairs of particle bursts at random places, then opens the shared end layer. start puts two
 * actions on the timer node: one repeats burst every 1.5 s, the other calls finish after 7 s, so
 * bursts come at 1.5, 3, 4.5 and 6 s. Both actions capture this object, which must outlive them.
 */
#include "game/games/EndBursts.h"

#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"

void EndBursts::start(eng::Node* layer, eng::Node* timer) {
  _layer = layer;
  _timer = timer;
  timer->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(kBurstEvery), eng::CallFunc::create([this] { burst(); })})));
  timer->runAction(
      eng::Sequence::create({eng::DelayTime::create(kEndLayerAfter), eng::CallFunc::create([this] { finish(); })}));
}

void EndBursts::burst() {
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const int w = static_cast<int>(visible.width), h = static_cast<int>(visible.height);
  // The margins keep the bursts off the edges; the ranges need a view at least 600 wide and 400
  // high.
  const eng::Vec2 at1(static_cast<float>(eng::randomInt(300, w - 300)), static_cast<float>(eng::randomInt(200, h - 200)));
  const eng::Vec2 at2(static_cast<float>(eng::randomInt(300, w - 300)), static_cast<float>(eng::randomInt(200, h - 200)));
  const int g1 = eng::randomInt(1, 1200), g2 = eng::randomInt(1, 1200);
  for (eng::ParticleSystem* old : {_first.get(), _second.get()})
    if (old) old->removeFromParent();
  _first = eng::ParticleSystem::create(kBurstFile);
  _second = eng::ParticleSystem::create(kBurstFile);
  _first->setGravity({0, static_cast<float>(-g1)});
  _first->setPosition(at1);
  _second->setGravity({0, static_cast<float>(-g2)});
  _second->setPosition(at2);
  _layer->addChild(_first, kBurstZ);
  _layer->addChild(_second, kBurstZ);
}

void EndBursts::finish() {
  // This also ends anything else running on the timer node.
  _timer->stopAllActions();
  AudioManager::getInstance()->createEndGame(_layer);
}
