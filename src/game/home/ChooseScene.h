#pragma once
// The home screen: an animated landscape, a carousel of nine pages holding
// the seventeen vehicles as animated buttons, two arrows to turn the pages,
// the bottom bar with the settings button. Tapping a vehicle stores the
// choice and opens its puzzle.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFactory.h"

namespace eng {
class Sprite;
class SkeletonAnimation;
class EventListenerTouchOneByOne;
namespace ui {
class Button;
class PageView;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

class GameManager;

class ChooseScene : public eng::Layer {
 public:
  // nullptr when res/Home.csb cannot be built.
  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<ChooseScene>(); }
  static eng::RefPtr<ChooseScene> create() { return SceneFactory::create<ChooseScene>(); }

  void update(float dt) override;

  // State the tests look at.
  int getCurrentPage() const { return _currentPage; }
  eng::ui::PageView* getPageView() const { return _pageView; }
  const std::vector<eng::ui::Button*>& getVehicleButtons() const { return _listVehicleButton; }

 private:
  friend class SceneFactory;
  ChooseScene() = default;
  bool init();
  void startLandscape(eng::Node* root);
  void createSun(eng::Node* hillsBehind);
  void createVehicleButtons(eng::Node* root);
  void controlPageView();
  void createArrows();
  void placeArrows();
  bool onArrowTouchBegan(eng::Node* arrow, const eng::Vec2& location);
  void btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type);

  // The settings panel: restores the stored settings and starts the home
  // music; its touch handling comes with the panel itself.
  void createSetting();

  eng::Size _visibleSize;
  std::vector<eng::ui::Button*> _listVehicleButton;
  eng::ui::PageView* _pageView = nullptr;
  float _pageViewY = 0.f;
  int _currentPage = 0;
  eng::SkeletonAnimation* _sun = nullptr;
  GameManager* _gameManager = nullptr;
  eng::Node* _rootNode = nullptr;
  eng::Node* _bottomNode = nullptr;
  eng::Sprite* _spNext = nullptr;
  eng::Sprite* _spBack = nullptr;

  // Settings panel state.
  bool _musicOn = true;
  bool _speakerOn = true;
  eng::Sprite* _cbMusic = nullptr;
  eng::Sprite* _cbSpeaker = nullptr;
};
