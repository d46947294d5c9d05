#pragma once
// The home screen: an animated landscape, a carousel of nine pages holding
// the seventeen vehicles as animated buttons, two arrows to turn the pages,
// the bottom bar with the settings button. Tapping a vehicle stores the
// choice and opens its puzzle.

#include <array>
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
class MoreGamePanel;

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
  bool isSettingOpen() const { return _settingClickCount == 1; }
  bool areSwitchesShown() const { return _musicClickCount == 1; }
  MoreGamePanel* getMoreGamePanel() const { return _moreGamePanel; }

 private:
  friend class SceneFactory;
  ChooseScene() = default;
  bool init();
  void startLandscape(eng::Node* root);
  void createSun(eng::Node* hillsBehind);
  // Fits the carousel between the bottom bar and the sun on every screen
  // shape (ChooseSceneLayout.cpp).
  void fitToScreen();
  float bottomBarTop() const;
  void fitSunHitArea(float carouselTop);
  void createVehicleButtons(eng::Node* root);
  void controlPageView();
  void createArrows();
  void placeArrows();
  bool onArrowTouchBegan(eng::Node* arrow, const eng::Vec2& location);
  void btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type);

  void createMoreGamePanel();

  // The settings panel (ChooseSceneSettings.cpp): restores the stored
  // settings, starts the home music and handles the column's touches.
  void createSetting();
  void setTagBtn();
  void layOutColumn();
  std::array<eng::Sprite*, 4> columnButtons() const;
  void createListenerButton();
  void onPanelTouch(eng::Sprite* node);
  void switchMusic();
  void switchSpeaker();
  void pauseMusic();
  void clickOnSetting();
  void clickOffSetting();
  // The popups over the carousel: the language picker and the info page.
  void languageChoose();
  void viewInfo();
  void openPopup(const char* face);

  eng::Size _visibleSize;
  std::vector<eng::ui::Button*> _listVehicleButton;
  eng::ui::PageView* _pageView = nullptr;
  float _pageViewY = 0.f;
  int _currentPage = 0;
  eng::SkeletonAnimation* _sun = nullptr;
  eng::ui::Button* _sunHitArea = nullptr;
  GameManager* _gameManager = nullptr;
  eng::Node* _rootNode = nullptr;
  eng::Node* _bottomNode = nullptr;
  eng::Sprite* _spNext = nullptr;
  eng::Sprite* _spBack = nullptr;

  MoreGamePanel* _moreGamePanel = nullptr;

  // Settings panel state.
  bool _musicOn = true;
  bool _speakerOn = true;
  int _settingClickCount = 0;
  int _musicClickCount = 0;
  bool _settingDeaf = false;  // for 0.2 s after a press on the gear
  eng::Sprite* _btnSetting = nullptr;
  eng::Sprite* _btnMusic = nullptr;
  eng::Sprite* _btnLanguage = nullptr;
  eng::Sprite* _btnInfo = nullptr;
  eng::Sprite* _btnShare = nullptr;
  eng::Sprite* _cbMusic = nullptr;
  eng::Sprite* _cbSpeaker = nullptr;
  eng::Sprite* _overlay = nullptr;
  // The column's geometry on this screen (root space).
  float _columnScale = 1.f;
  float _columnOpenX = 0.f;
  float _columnClosedX = 0.f;
};
