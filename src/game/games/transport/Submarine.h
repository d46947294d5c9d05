#pragma once
// The submarine game: the child steers the submarine through a sea that
// scrolls sideways with a joystick that sets the physics world's gravity
// (the submarine drifts the way the stick points and sinks slowly when it
// is let go). Three treasure boxes lie in the sea; touching a closed one
// brings in a picture quiz whose first picture repeats one of the other
// four: the matching picture opens the box (sparkles, a rising star), any
// other fades it away. After the third answer the end layer follows. A
// light button switches the searchlight, six fish swim in loops. Two sea
// maps take turns from one game to the next through the stored
// "RANDOM_MODE".
//
// While a quiz is out the submarine is held still and no box is tested, so
// every box has its own quiz and every quiz is answerable. Set-up is in
// Submarine.cpp, steering and the per-frame step in SubmarineSteer.cpp,
// the quiz and the end in SubmarineQuiz.cpp, the scripted child in
// SubmarineScript.cpp.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class PhysicsBody;
class PhysicsWorld;
}  // namespace eng

class Submarine : public eng::Layer, public ScriptedGame {
 public:
  static constexpr const char* kMapFormat = "res/GameSmallScene/%s.csb";
  static constexpr const char* kSecondMap = "res/GameSmallScene/Submarine2.csb";
  static constexpr const char* kQuizFile = "res/NodeQuestion.csb";
  static constexpr const char* kModeKey = "RANDOM_MODE";
  static constexpr int kRootTag = 410;
  static constexpr int kBoxCount = 3;
  static constexpr int kAnswerCount = 5;
  static constexpr int kReefCount = 5;
  // A box's tag: closed (may be touched), asked (its quiz is out), answered.
  static constexpr int kBoxClosed = 1;
  static constexpr int kBoxAsked = 0;
  static constexpr int kBoxAnswered = 2;
  // Gravity after the stick is let go: a slow sink.
  static constexpr eng::Vec2 kReleasedGravity{0, -20};
  // The stick's pull is cut to this much sideways and upwards.
  static constexpr int kPullLimit = 50;
  // A sideways pull past this turns the submarine.
  static constexpr int kTurnBand = 10;
  static constexpr float kPhysicsStep = 0.015f;
  // Linear damping of the submarine (per second of physics time): the
  // drift fades within a few seconds once the stick is let go, and a full
  // pull settles at about 150 units a second, slow enough to aim.
  static constexpr float kSubmarineDamping = 0.3f;
  static constexpr float kEndDelay = 2.f;

  enum class Map { First, Second };

  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<Submarine> create() { return SceneFactory::create<Submarine>(); }

  // --- steering
  void setGravity(int x, int y);
  // The stick's pull: cut to the limits, turns the submarine past the band.
  void setGravityAuto(int x, int y);
  void turnLeft();
  void turnRight();

  // --- the quiz and the end
  void activeQuestion();
  void buttonQuestion(eng::Ref* sender, eng::ui::TouchEventType type);
  void hideQuestion();
  void winGame();
  void createStar(eng::Vec2 position);
  // The shared overlap test; a missing node overlaps nothing.
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

  // --- what the scripted child and the tests look at
  Map map() const { return _map; }
  bool isQuizOut() const { return _quizOut; }
  bool isWon() const { return _won; }
  bool isFacingLeft() const { return _facingLeft; }
  int answerCount() const { return _answerCount; }
  int lightPressCount() const { return _lightPressCount; }
  int scrollLimit() const { return _scrollLimit; }
  int fishEdge() const { return _fishEdge; }
  eng::Sprite* submarine() const { return _spSubmarine; }
  eng::PhysicsBody* submarineBody() const;
  eng::Node* world() const { return _world; }
  eng::Node* ui() const { return _ui; }
  eng::Node* sceneRoot() const { return _sceneRoot; }
  eng::Node* questionPanel() const { return _questionPanel; }
  eng::Node* light() const { return _light; }
  eng::ui::Joystick* joystick() const { return _joystick.get(); }
  eng::ui::Button* lightButton() const { return _lightButton.get(); }
  const std::vector<eng::Sprite*>& boxes() const { return _listTreasure; }
  const std::vector<eng::ui::Button*>& answers() const { return _listAnswer; }
  // The gravity of the running scene's world ((0, 0) without one).
  eng::Vec2 gravity() const;

 private:
  friend class SceneFactory;
  Submarine() = default;
  bool init();

  // Map building (Submarine.cpp).
  bool submarineGame1();
  bool submarineGame2();
  bool loadMap(const char* path);
  void layBackgrounds(const std::vector<const char*>& names);
  bool findSubmarineParts();
  void addSeaBorders(float widthInScreens);
  void startCamera();
  void createBtnPlay();
  void initButtonQues();
  void createFish();
  void onJoystick(eng::ui::TouchEventType type);
  void onLightTouched(eng::ui::TouchEventType type);

  // The per-frame step's parts (SubmarineSteer.cpp).
  void keepViewInSea();
  void holdStill();
  void testBoxes();
  eng::PhysicsWorld* physicsWorld() const;

  // The quiz (SubmarineQuiz.cpp).
  void openBox(eng::Sprite* box);
  void fadeBox(eng::Sprite* box);

  bool _pendingQuestion = false;
  eng::ParticleSystem* _propellerParticle = nullptr;
  eng::RefPtr<eng::Node> _sceneRoot;
  eng::RefPtr<eng::Node> _questionPanel;
  eng::Node* _ui = nullptr;
  eng::Node* _world = nullptr;
  eng::Node* _nodeHoa = nullptr;
  eng::Sprite* _spSubmarine = nullptr;
  eng::Node* _propeller = nullptr;
  eng::Sprite* _light = nullptr;
  eng::Node* _answerTable = nullptr;
  std::array<eng::Sprite*, kReefCount> _listReef{};
  eng::Sprite* _boatSprite = nullptr;
  eng::Sprite* _stoneFirst = nullptr;
  eng::Sprite* _stoneSecond = nullptr;
  std::vector<eng::Sprite*> _listTreasure;
  std::vector<eng::ui::Button*> _listAnswer;
  int _lightPressCount = 0;
  int _answerCount = 0;
  int _scrollLimit = 1334;
  int _fishEdge = 2870;
  int _effectSoundId = -1;
  eng::RefPtr<eng::ui::Joystick> _joystick;
  eng::RefPtr<eng::ui::Button> _lightButton;
  eng::Size _visibleSize;

  Map _map = Map::First;
  bool _quizOut = false;
  bool _won = false;
  bool _facingLeft = false;
};
