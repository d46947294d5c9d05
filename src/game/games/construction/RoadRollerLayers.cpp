// The road roller's layers one over the other (earth, stone, asphalt), the
// star of each finished layer and the end.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/RoadRoller.h"
#include "game/games/construction/RoadRollerContent.h"

using namespace roadroller;

// The named bars start empty with the layer's picture. A new pour lies over
// the rolled lanes below it (poured 10, rolled 9, truck 11); a new roll
// over the poured lanes (poured 8, rolled 9, roller 11).
void RoadRoller::changeLayer(const std::array<eng::ui::LoadingBar*, kLaneCount>& bars, const std::string& picture,
                             bool poured, eng::Sprite* vehicle) {
  for (eng::ui::LoadingBar* bar : bars) {
    bar->loadTexture(picture);
    bar->setPercent(0);
  }
  for (eng::ui::LoadingBar* bar : _pouredBars) bar->setLocalZOrder(poured ? 10 : 8);
  for (eng::ui::LoadingBar* bar : _rolledBars) bar->setLocalZOrder(9);
  vehicle->setLocalZOrder(11);
}

void RoadRoller::setDustPicture(const std::string& picture) {
  if (!_dust) return;
  if (eng::Texture* texture = eng::TextureCache::getInstance()->addImage(picture)) _dust->setTexture(texture);
}

void RoadRoller::setTurnStone() {
  setDriveEnabled(false);
  changeLayer(_pouredBars, kStonePoured, true, _truck);
  setDustPicture(kStoneChips);
  for (eng::Sprite* item : _listItem) item->removeAllChildren();
  _listItem.clear();
}

void RoadRoller::setTurnStone2() { changeLayer(_rolledBars, kStoneRolled, false, _roller); }

void RoadRoller::setTurnAsphalt() {
  setDriveEnabled(false);
  changeLayer(_pouredBars, kAsphaltPoured, true, _truck);
  setDustPicture(kAsphaltChips);
}

void RoadRoller::setTurnAsphalt2() { changeLayer(_rolledBars, kAsphaltRolled, false, _roller); }

void RoadRoller::createStar(eng::Vec2 position) {
  eng::RefPtr<eng::Sprite> star = eng::Sprite::create(kStarPicture);
  star->setScale(0.2f);
  star->setPosition(_visibleSize.width - 50, convertToNodeSpace(position).y);
  _listStar.push_back(star.get());
  addChild(star, 101);
  const auto n = static_cast<float>(_listStar.size());
  const eng::Size size = star->getContentSize();
  eng::Sprite* flying = star.get();
  star->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, -360)));
  star->runAction(eng::Spawn::create({eng::JumpTo::create(2.f, {n * size.width / 2, size.height / 2}, 500, 1),
                                      eng::ScaleTo::create(2.f, 1.f)}));
  star->runAction(eng::Sequence::create({eng::DelayTime::create(2.f), eng::CallFunc::create([flying] {
                                           flying->stopAllActions();
                                           flying->setRotation(0);
                                         })}));
  _sound = playSound(construction::kRightSound);
}

void RoadRoller::winGame() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  eng::log("WIN");
  _root->runAction(eng::Sequence::create(
      {eng::DelayTime::create(3.f), eng::CallFunc::create([this, w, h] {
         for (size_t i = 0; i < _listStar.size(); ++i) {
           const float seconds = 1.f + 0.5f * static_cast<float>(i);
           _listStar[i]->runAction(eng::Spawn::create(
               {eng::JumpTo::create(seconds, {w / 2, 0.7f * h}, -200, 1), eng::ScaleTo::create(seconds, 0.01f)}));
         }
       }),
       eng::DelayTime::create(2.f), eng::CallFunc::create([this] { AudioManager::getInstance()->createEndGame(this); })}));
}
