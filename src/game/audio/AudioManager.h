#pragma once
// Sound conventions, the shared cross-scene state and (later) the hints and
// end-of-game layers. The shared state is deliberately plain static data:
// every scene reads and writes it directly.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

class AudioManager {
 public:
  static AudioManager* getInstance();

  // Whether `path` exists in the package (through the engine's file utilities).
  static bool existFileData(const std::string& path);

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
