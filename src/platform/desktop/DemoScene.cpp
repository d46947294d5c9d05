/*
 * Builds the whole demo as one scene whose movement comes from repeating actions, with no update
 * code of its own. The scenery goes in first and the moving sprites over it, so the order of the
 * addChild calls is the order from back to front. Each helper places one sprite off screen or
 * invisible and starts its loop after a delay, which keeps the sprites out of step.
 */
#include "DemoScene.h"

#include "engine/action/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

constexpr Color4B kSky{158, 216, 245, 255};
constexpr Color4B kGrass{91, 191, 74, 255};
constexpr Color4B kRoad{120, 116, 130, 255};
constexpr Color4B kLine{255, 210, 63, 255};

// Starts `action` on `node` after `delay` seconds.
void runAfter(Node* node, float delay, RefPtr<Action> action) {
  // The delay stands outside the repeated action, so it passes once and not on each round. The
  // callback shares ownership of the action until it starts, but holds the node as a plain
  // pointer.
  node->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([node, action] {
                                      node->runAction(action);
                                    })}));
}

// A vehicle that drives across the road again and again; `rightwards`
// false mirrors it and sends it the other way.
void addDriver(Node* parent, const std::string& frame, float y, float seconds, float delay, bool rightwards) {
  RefPtr<Sprite> vehicle = Sprite::createWithSpriteFrameName(frame);
  // A frame name the loaded atlases lack leaves the sprite without a frame; the demo then goes on
  // without this vehicle.
  if (!vehicle->getSpriteFrame()) return;
  Size visible = Director::getInstance()->getVisibleSize();
  // The full unscaled width, though the sprite is drawn at 0.6 of it: one 200 wide starts at -200
  // and shows 120 wide, so the jump back to the start is out of sight.
  float margin = vehicle->getContentSize().width;
  float from = rightwards ? -margin : visible.width + margin;
  float to = rightwards ? visible.width + margin : -margin;
  vehicle->setScale(0.6f);
  vehicle->setFlippedX(!rightwards);
  vehicle->setPosition(from, y);
  parent->addChild(vehicle);
  Sprite* raw = vehicle;
  runAfter(raw, delay,
           RepeatForever::create(Sequence::create(
               {MoveTo::create(seconds, {to, y}), CallFunc::create([raw, from, y] { raw->setPosition(from, y); })})));
  // A gentle bounce, as if the road had small bumps.
  vehicle->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(0.25f, {0, 4}), MoveBy::create(0.25f, {0, -4})})));
}

void addBalloon(Node* parent, const std::string& frame, float x, float delay) {
  RefPtr<Sprite> balloon = Sprite::createWithSpriteFrameName(frame);
  if (!balloon->getSpriteFrame()) return;
  Size visible = Director::getInstance()->getVisibleSize();
  // With a visible height of 750 the balloon starts at 262.5 and climbs 450, to 712.5.
  float startY = visible.height * 0.35f;
  balloon->setPosition(x, startY);
  // Keeps the balloon unseen while its starting delay runs.
  balloon->setOpacity(0);
  parent->addChild(balloon);
  Sprite* raw = balloon;
  runAfter(raw, delay,
           RepeatForever::create(Sequence::create(
               {CallFunc::create([raw, x, startY] {
                  // MoveBy is relative, so without this reset each round would begin 40 further
                  // right and higher than the one before.
                  raw->setPosition(x, startY);
                  raw->setOpacity(0);
                }),
                Spawn::create({MoveBy::create(5.f, {40, visible.height * 0.6f}), FadeIn::create(0.8f)}),
                FadeOut::create(0.6f)})));
  // The sway starts at once and is not tied to the rise, whose round takes 5.6 seconds: 5
  // climbing, with the fade-in inside them, and 0.6 fading out.
  balloon->runAction(RepeatForever::create(
      Sequence::create({RotateTo::create(1.2f, 8.f), RotateTo::create(1.2f, -8.f)})));
}

}  // namespace

RefPtr<Scene> createDemoScene() {
  RefPtr<Scene> scene = Scene::create();
  Size visible = Director::getInstance()->getVisibleSize();
  scene->addChild(LayerColor::create(kSky));
  scene->addChild(LayerColor::create(kGrass, visible.width, 230.f));
  RefPtr<LayerColor> road = LayerColor::create(kRoad, visible.width, 120.f);
  // The road covers heights 60 to 180, within the grass that reaches up to 230.
  road->setPosition(0, 60);
  scene->addChild(road);
  // Dashes of 60 with gaps of 60. At a width of 1334 the last one starts at 1220, since 1340 is
  // past the edge.
  for (float x = 20.f; x < visible.width; x += 120.f) {
    RefPtr<LayerColor> dash = LayerColor::create(kLine, 60.f, 8.f);
    // 116 plus half the dash's height of 8 is 120, the middle of the road.
    dash->setPosition(x, 116);
    scene->addChild(dash);
  }

  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  // The atlases have to be loaded before any sprite below is made, as sprites look their frames up
  // by name.
  frames->addSpriteFramesWithFile("Plist/VEHICLE.plist");
  frames->addSpriteFramesWithFile("Home/spriteSmall.plist");

  addBalloon(scene, "balloon_red.png", visible.width * 0.12f, 0.f);
  addBalloon(scene, "balloon_yellow.png", visible.width * 0.35f, 1.6f);
  addBalloon(scene, "balloon_blue.png", visible.width * 0.62f, 0.8f);
  addBalloon(scene, "balloon_green.png", visible.width * 0.85f, 2.4f);

  addDriver(scene, "Car.png", 150.f, 6.f, 0.f, true);
  addDriver(scene, "FireTruck.png", 150.f, 7.f, 3.f, true);
  // Added after the other two because its lane is the nearer one: where they meet, the bus passes
  // in front.
  addDriver(scene, "Bus.png", 95.f, 8.f, 1.f, false);

  // Waiting at the side of the road; it greets with a hop now and then.
  RefPtr<Sprite> ambulance = Sprite::createWithSpriteFrameName("Ambulance.png");
  if (ambulance->getSpriteFrame()) {
    ambulance->setScale(0.7f);
    ambulance->setPosition(visible.width * 0.5f, 250.f);
    scene->addChild(ambulance);
    ambulance->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(1.f), JumpBy::create(0.6f, {0, 0}, 40.f, 1)})));
  }
  // The title; its letters swell one after another, as the game's name
  // labels do.
  RefPtr<Label> title = Label::createWithBMFont("fonts/FontName/font_latin.fnt", "Tiny Garage", TextHAlignment::Center);
  title->setPosition(visible.width * 0.5f, visible.height - 110.f);
  title->setColor({245, 158, 46});
  scene->addChild(title);
  for (int i = 0; i < title->getStringLength(); ++i) {
    Sprite* letter = title->getLetter(i);
    // A skipped letter still uses up its index, so its turn in the wave stays as a short pause.
    if (!letter) continue;
    // Letter 5 starts after 0.6 seconds. Each letter's round lasts the same 2.4 seconds, so the
    // wave keeps its spacing.
    runAfter(letter, 0.12f * static_cast<float>(i),
             RepeatForever::create(Sequence::create(
                 {ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.2f, 1.f), DelayTime::create(2.f)})));
  }
  return scene;
}

}  // namespace eng
