#pragma once
// The vehicle puzzle: the chosen vehicle drawn as outlines, its pieces
// offered a few at a time in a tray at the bottom. The child drags each
// piece onto the outline of its name; when every piece is placed the
// vehicle is celebrated, an interstitial may show, and the vehicle's game
// opens. Creation and the groups are in PuzzelMode.cpp, the touches and
// drops in PuzzelModeTouch.cpp, the celebration and leaving in
// PuzzelModeEnd.cpp.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdsScene.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/PuzzleHelp.h"

namespace eng {
class Event;
class EventCustom;
class Label;
class SkeletonAnimation;
class Sprite;
class Touch;
namespace ui {
enum class TouchEventType;
}
}  // namespace eng

class GameManager;

class PuzzelMode : public AdsScene {
 public:
  // A scene with a physics world without gravity and one puzzle layer for
  // AudioManager::strVehicleChoose with AudioManager::countMax pieces;
  // nullptr when that vehicle's puzzle document cannot be built.
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<PuzzelMode> create() { return SceneFactory::create<PuzzelMode>(); }

  // Opens the vehicle's game through a white fade; stays (logged) when the
  // vehicle has no game in this build.
  void goToScene();
  // Hides the label and the home button and asks for an interstitial.
  void gotoSmallGame();
  // Code 0 (the ad is over, or none was shown): go to the game 0.5 s later.
  void onAdmobInterstitialEvent(eng::EventCustom* event) override;
  void update(float dt) override;

  static constexpr int kPlacedTag = 1000;
  static constexpr int kHomeButtonTag = 222;
  static constexpr int kHomeButtonUsedTag = 500;
  static constexpr int kCompletionActionTag = 888;
  // Above the puzzle (1), below the name label (169).
  static constexpr int kRabbitsInFrontZOrder = 2;
  static constexpr int kDispatchActionTag = 999;
  static constexpr int kFirstOutlineTag = 111;
  // Pieces are cut at the size they are placed at, so the finished vehicle
  // is its drawing whatever order the child placed them in.
  static constexpr float kPlacedScale = 1.0f;
  // The least a finger must hit, design units: the name and every piece in
  // the tray answer over at least this much.
  static constexpr float kLeastTouchSize = 100.f;

  // --- state the tests and the scripted child look at
  int getRightCount() const { return _rightCount; }
  bool isMoving() const { return _isMoving; }
  bool isGroupActive(int group) const { return _turnActive[static_cast<size_t>(group)]; }
  const std::vector<eng::Sprite*>& getPieces() const { return _listSprites; }
  const std::vector<eng::Sprite*>& getOutlines() const { return _listSpritesSD; }
  const std::vector<eng::Vec2>& getBasePositions() const { return _listBasePos; }
  eng::Node* getPuzzleRoot() const { return _puzzleRoot; }
  eng::Label* getNameLabel() const { return _lblName; }

 private:
  friend class SceneFactory;
  PuzzelMode() = default;
  bool init();
  // --- creation (PuzzelMode.cpp)
  void createHomeButton();
  void createBackground();
  void createNameLabel();
  // False when the vehicle's puzzle document cannot be built.
  bool createPuzzle();
  void createTrayBlocker(eng::Node* bgChoose);
  void collectPieces();
  void growTouchBox(eng::Sprite* piece);
  void liftTrayAboveTheWrists();
  // Shows and blinks the outlines of every active group, raising a group
  // into the tray the first time it is active.
  void turnActive();
  void turnActiveTrain();
  void activateGroups();
  void blinkOutline(eng::Sprite* outline);

  // --- touches and drops (PuzzelModeTouch.cpp)
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  // A touch the system takes away is no drop: the piece goes back.
  void onTouchCancelled(eng::Touch* touch, eng::Event* event);
  // The first showing outline of the piece's name that the piece overlaps,
  // or none.
  std::optional<size_t> outlineTakingDrop(const eng::Sprite* piece) const;
  void rightDrop(eng::Sprite* piece, size_t outlineIndex);
  void releasePiece(const eng::Node* node) { _heldPieces.erase(node); }

  // --- help for a child who is stuck (PuzzelModeHelp.cpp)
  void helpAfterWrongDrop(eng::Sprite* piece);
  void updateHelp(float dt);
  bool piecesWaitInTheTray() const;
  // The outline a piece belongs on that is still free, or none.
  std::optional<size_t> freeOutlineOf(const eng::Sprite* piece) const;
  std::optional<size_t> indexOfPiece(const eng::Node* piece) const;
  void showHelpHint(size_t pieceIndex);
  void glideHome(size_t pieceIndex);
  void addSparkle(eng::Sprite* piece);
  void setBasePosition();
  void setBaseZOder(eng::Node* sprite, const std::string& vehicle);
  void cbIsMoving();
  void turnCheck();
  void bgChooseAni();
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;
  void sayName();
  float heldScale() const;

  // --- the end (PuzzelModeEnd.cpp)
  void isWin();
  void addKhoi();
  // The smoke of the end drifts right (chimneys at the front) or left.
  bool smokeDriftsRight() const { return _vehicle == "Train" || _vehicle == "Ship"; }
  void createSpineRabit();
  // The finished vehicle's box in world space, from its outlines.
  eng::Rect vehicleWorldBox() const;
  // The big rabbit cheers in front of the vehicle, on the side the smoke
  // does not drift to; its x in world space.
  float addBigRabbit();
  // The small rabbits step beside the vehicle's two ends to cheer,
  // making room for the big one.
  void bringRabbitsForward(float bigRabbitX);
  void btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type);

  int pieceCount() const { return static_cast<int>(_listSprites.size()); }
  eng::Node* puzzleChild(const std::string& name) const;
  eng::Node* lightChild(const std::string& name) const;

  GameManager* _gameManager = nullptr;
  int _rightCount = 0;
  uint8_t _blinkOpacity = 200;
  std::array<bool, 7> _turnActive{};
  std::array<bool, 7> _groupRaised{};  // entry 0 unused: group 0 starts in the tray
  bool _isMoving = false;
  int _nameVoiceId = -1;
  int _vehicleSoundId = -1;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::ParticleSystem> _khoiParticle;
  eng::Size _visibleSize;
  eng::RefPtr<eng::Node> _puzzleRoot;
  eng::RefPtr<eng::Node> _lightLayer;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::Label* _lblName = nullptr;
  eng::Node* _lblNameArea = nullptr;  // what a finger on the name touches
  std::vector<eng::Sprite*> _listSprites;  // nullptr where the document lacks a piece
  std::vector<eng::Vec2> _listBasePos;
  std::vector<float> _listBaseScale;
  std::vector<eng::Sprite*> _listSpritesSD;  // nullptr where the document lacks an outline
  std::vector<eng::Sprite*> _listBgChoose;
  // Pieces a finger holds, with that finger's touch id: a piece belongs to
  // the first finger that took it, and a drop sends back only the pieces
  // nobody holds.
  std::map<const eng::Node*, int> _heldPieces;
  // Small pieces lie in the tray with a box grown to a finger's size;
  // picked up, they drop by their picture.
  struct PieceFrames {
    eng::RefPtr<eng::SpriteFrame> picture;
    eng::RefPtr<eng::SpriteFrame> tray;
  };
  std::map<const eng::Sprite*, PieceFrames> _pieceFrames;
  void useTrayBox(eng::Sprite* piece, bool inTray);
  PuzzleHelp _help;
  eng::SkeletonAnimation* _rabbitO = nullptr;
  eng::SkeletonAnimation* _rabbitB = nullptr;

  std::string _vehicle;  // AudioManager::strVehicleChoose when the layer was made
  eng::Node* _homeButton = nullptr;
};
