// Compiled by the ownership checks in tests/CompileChecks.cmake, once per
// case. The OK case is what game code writes; every other case binds a
// plain pointer to an object that is freed at the end of its line and must
// not compile.
#include "engine/action/Actions.h"
#include "engine/event/Events.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

void ownership() {
#if defined(CASE_OK)
  auto parent = eng::Node::create();
  auto sprite = eng::Sprite::create();
  eng::Sprite* view = sprite;  // a plain pointer to an object that lives on
  parent->addChild(eng::Sprite::create());
  parent->addChild(view, 2, "named");
  parent->runAction(eng::Sequence::create({eng::DelayTime::create(1.f), eng::RemoveSelf::create()}));
  parent->runAction(eng::RepeatForever::create(eng::MoveBy::create(1.f, eng::Vec2{1.f, 0.f})));
  auto listener = eng::EventListenerTouchOneByOne::create();
  (void)listener;
#elif defined(CASE_SPRITE)
  eng::Sprite* sprite = eng::Sprite::create();
  (void)sprite;
#elif defined(CASE_NODE)
  eng::Node* node = eng::Node::create();
  (void)node;
#elif defined(CASE_ACTION)
  eng::Action* action = eng::MoveBy::create(1.f, eng::Vec2{1.f, 0.f});
  (void)action;
#elif defined(CASE_LISTENER)
  eng::EventListener* listener = eng::EventListenerTouchOneByOne::create();
  (void)listener;
#else
#error "no case chosen"
#endif
}
