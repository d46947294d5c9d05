#pragma once
// The concrete-mixer game: the truck drives to three buildings in turn. At
// each the rabbit shows the next building in its bubble and a table of
// coloured ingredients slides down; the child drags the ingredient of the
// colour the building needs next onto the drum, the drum turns and the
// building's bar fills with concrete of that colour. Three ingredients build
// the house, five the lighthouse, three the block of flats; then the end
// layer follows.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

class ConcreteMixerTruck : public eng::Layer, public ScriptedGame {
 public:
  static constexpr int kRootTag = 400;
  static constexpr const char* kSceneFile = "res/GameSmallScene/ConcreteMixerTruck.csb";
  static constexpr int kStepCount = 11;
  // The ingredient each step wants and the level its building's bar fills to.
  static constexpr std::array<const char*, kStepCount> kListColor = {
      "Yellow", "Orange", "Red", "Red", "White", "Red", "White", "Red", "Pink", "Violet", "Blue"};
  static constexpr std::array<int, kStepCount> kListPercent = {28, 55, 100, 16, 32, 48, 67, 100, 32, 62, 100};
  static constexpr float kMixSeconds = 4.f;

  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<ConcreteMixerTruck>(); }
  static eng::RefPtr<ConcreteMixerTruck> create() { return SceneFactory::create<ConcreteMixerTruck>(); }

  // The building a step fills: 0 the house ("House1"), 1 the lighthouse
  // ("House3"), 2 the block of flats ("House2"); and whether it is the
  // building's last step.
  static int buildingOfStep(int step);
  static bool finishesBuilding(int step);

  // What the scripted child and the tests look at.
  int step() const { return _step; }
  bool isMixing() const { return _mixing; }
  // The truck stands at a building with the table down: drops count.
  bool isWaitingForIngredient() const { return _atBuilding && !_mixing && _step >= 0 && _step < kStepCount; }
  const char* wantedColor() const { return _step >= 0 && _step < kStepCount ? kListColor[_step] : ""; }
  eng::ui::PageView* table() const { return _tableChoose; }
  eng::Node* truck() const { return _truck; }
  eng::Node* drum() const { return _drum; }
  eng::Sprite* tool() const { return _tool.get(); }
  eng::ui::LoadingBar* bar(int building) const { return _bars[static_cast<size_t>(building)]; }
  const std::vector<eng::ui::Button*>& buttons() const { return _listBtnFruit; }
  // The button of that colour on the table's page `page`.
  eng::ui::Button* buttonOnPage(int page, const std::string& color) const;
  // The page the table shows; the table reports -1 until a page is set,
  // which is the first page.
  int shownPage() const;

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

 private:
  friend class SceneFactory;
  ConcreteMixerTruck() = default;
  bool init();

  bool concreteMixerTruckGame();
  void createSpineGuide();
  void controlSpineguide(float x);
  void activeSpineGuide(const std::string& icon);
  void rotatewheel();
  void stopWheel();
  void arrive();
  // The hint hand moves from the first ingredient to the drum.
  void showFirstDrop();
  void driveToBuilding(int page, float rabbitX, const std::string& icon);
  void lowerTable(float delay);
  void buttonListener(eng::Ref* sender, eng::ui::TouchEventType type);
  void dropOnDrum(eng::ui::Button* button);
  void startMixing();
  void controlStep();
  void setStep(eng::ui::LoadingBar* bar, int percent);
  void finishBuilding(eng::ui::LoadingBar* bar);
  void ranEndParticle(eng::Node* node);
  void winGame();
  void pulseTruck();
  void parkTool();
  int playSound(const char* file, bool loop = false);

  eng::Size _visibleSize;
  eng::RefPtr<eng::SkeletonAnimation> _rabbit;
  eng::RefPtr<eng::ParticleSystem> _concrete;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::ParticleSystem> _particle2;
  eng::RefPtr<eng::Sprite> _tool;
  eng::Node* _root = nullptr;
  eng::Node* _nodeMap = nullptr;
  eng::Node* _truck = nullptr;
  eng::Sprite* _drum = nullptr;  // "Cement_Mixer_Truck_1_1", the drop target
  std::array<eng::ui::LoadingBar*, 3> _bars{};
  eng::Sprite* _bubble = nullptr;
  eng::Sprite* _bubbleIcon = nullptr;
  eng::ui::PageView* _tableChoose = nullptr;
  std::vector<eng::ui::Button*> _listBtnFruit;
  std::vector<eng::Node*> _wheels;
  int _step = -2;
  bool _nextStep = false;
  bool _mixing = false;
  bool _atBuilding = false;
  int _sound = -1;  // the drive or drum loop
};
