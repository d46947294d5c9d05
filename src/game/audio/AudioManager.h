#pragma once
// Sound conventions, the shared cross-scene state and (later) the hints and
// end-of-game layers. The shared state is deliberately plain static data:
// every scene reads and writes it directly.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class AudioManager {
 public:
  static AudioManager* getInstance();

  // Whether `path` exists in the package (through the engine's file utilities).
  static bool existFileData(const std::string& path);
  // A one-shot effect ("Music/click.mp3") at the effects volume, `volume`;
  // the audio id, which is valid even while voice is off (volume 0).
  static int playEffect(const std::string& file);

  // --- shared state, process-wide
  static std::string strVehicleChoose;
  static int countMax;
  static const std::vector<std::string> _listVehicleName;
  static const std::vector<int> _listVehicleCount;
  static std::string floderSound;
  static std::string languageCurrent;
  static std::string popup;
  static int isOnPopUpLanguage;
  static float volume;
  static float volumeBgMusic;
  static bool bMusic;
  static bool bSpeaker;
  static float fishScale;
  static int heighRope;
  static float heighRopeTouch;
  static bool heighOverRope;
  static eng::Vec2 posRope;
  static bool pullDone;
  static eng::Vec2 touchScreenPos;
  static int iAmbulaneMode;
  static int iAugerMode;
  static int iMiniCraneMode;

  // --- guidance hints (AudioManagerHints.cpp)
  // Each hint is its own sprite of kGuideImage with self-running actions,
  // owned by the node it is added to. A hint key is a bool setting: while
  // it is stored as true, that hint is not shown. Positions are in the
  // parent's space.
  static constexpr const char* kGuideImage = "Home/guide.png";
  // A hand named `key` that blinks at `pos` until removeGuideClick.
  void guideClick(const std::string& key, const eng::Vec2& pos, eng::Node* layer);
  // Removes one hand named `key` from `layer`.
  void removeGuideClick(const std::string& key, eng::Node* layer);
  // A hand that blinks five times at `pos`, then goes (about 6.9 s).
  void guideClick2(const eng::Vec2& pos, eng::Layer* parent);
  void guideClick2(const eng::Vec2& pos, eng::Node* parent);
  // A hand that blinks over the node's centre, then goes (about 1.9 s).
  void guideClick2(eng::Node* node);
  // A hand that slides from `from` to `to`, then goes (about 3.4 s).
  void guideMove(const eng::Vec2& from, const eng::Vec2& to, eng::Node* parent);
  // Makes the arrow nudge along `offset` and back, for ever. Called again,
  // the arrow first returns to where and how it was before the nudging.
  void spArrowGUI(float rotationY, eng::Node* sprite, const eng::Vec2& offset);
  // One short pulse of the sprite's scale after `delay` seconds.
  void scaleSprite(float delay, eng::Node* sprite);
  // The drag-and-drop overlap test: a's box, carried through its full
  // transform into the space of b's parent (the box around it there),
  // against b's bounding box. Boxes that only touch count as overlapping.
  // Both nodes need parents.
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b);

  // --- home button and end-of-game layers (AudioManagerEndGame.cpp)
  // All three build on the calling game's layer and live until the scene
  // is replaced. The end layers' buttons find the home button by its tag.
  static constexpr int kHomeButtonTag = 222;
  static constexpr int kHomeButtonPressedTag = 555;
  static constexpr int kNextButtonTag = 234;
  static constexpr int kNextButtonPressedTag = 554;
  static constexpr int kPlayAgainButtonTag = 235;
  static constexpr int kPlayAgainButtonPressedTag = 556;
  // The home button in the top-left corner; one press goes home.
  void createHomeBtn(eng::Node* layer);
  // The winning end layer: dimming, cheer, flowers, next and play again.
  void createEndGame(eng::Node* layer);
  // The failure end layer: dimming and the two buttons only.
  void createEndGameFAIL(eng::Node* layer);
  // The vehicle that the win layer's next opens after `vehicle`.
  static std::string nextVehicleAfterWin(const std::string& vehicle);
  // The vehicle that the failure layer's next opens after `vehicle`: the
  // first eleven vehicles go round; any other stays.
  static std::string nextVehicleAfterFail(const std::string& vehicle);

  // Puts every member above back to its start value (tests).
  static void resetSharedState();

  // Index of `vehicle` in the list, or -1.
  static int vehicleIndex(const std::string& vehicle);
  // Carousel page 1..9 of the vehicle at `index` (two vehicles a page, the
  // train alone on page 6).
  static int vehiclePage(int index);

 private:
  AudioManager() = default;
};
