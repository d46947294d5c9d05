/*
 * Defines the cross-scene static state with its start values, and the small lookups built on the
 * vehicle list. Scenes read and write the statics directly; playEffect takes its loudness from one
 * of them. The order of the vehicle list carries meaning: the piece counts, the carousel pages and
 * the next-vehicle rules all work by index.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

std::string AudioManager::strVehicleChoose;
int AudioManager::countMax = 0;
const std::vector<std::string> AudioManager::_listVehicleName = {
    "AirPlane", "Ambulance", "Bus",   "Car",       "FireTruck",  "Loader",
    "Motocycle", "Police",   "Ship",  "Truck",     "Train",      "DumpTruck",
    "RoadRoller", "MiniCrane", "Submarine", "AugerExcavator", "ConcreteMixerTruck"};
// Runs parallel to _listVehicleName: entry 10, the 27, belongs to "Train". A vehicle added to one
// list needs its entry at the same place in the other.
const std::vector<int> AudioManager::_listVehicleCount = {13, 10, 12, 10, 12, 11, 8, 11, 9,
                                                          9,  27, 10, 10, 10, 11, 10, 11};
std::string AudioManager::floderSound;
std::string AudioManager::languageCurrent;
std::string AudioManager::popup = "NULL";
int AudioManager::isOnPopUpLanguage = 0;
float AudioManager::volume = 1.0f;
float AudioManager::volumeBgMusic = 0.7f;
bool AudioManager::bMusic = true;
bool AudioManager::bSpeaker = true;
float AudioManager::fishScale = 1.0f;
int AudioManager::heighRope = 140;
float AudioManager::heighRopeTouch = 0.f;
bool AudioManager::heighOverRope = false;
eng::Vec2 AudioManager::posRope;
bool AudioManager::pullDone = false;
eng::Vec2 AudioManager::touchScreenPos;
int AudioManager::iAmbulaneMode = 0;
int AudioManager::iAugerMode = 1;
int AudioManager::iMiniCraneMode = 0;

AudioManager* AudioManager::getInstance() {
  static AudioManager* instance = new AudioManager();
  return instance;
}

bool AudioManager::existFileData(const std::string& path) {
  return eng::FileUtils::getInstance()->isFileExist(path);
}

int AudioManager::playEffect(const std::string& file) {
  return eng::AudioEngine::getInstance()->play2d(file, false, volume);
}

// Repeats the start values of the definitions above, so a changed default or a new member has to
// be entered in both places.
void AudioManager::resetSharedState() {
  strVehicleChoose.clear();
  countMax = 0;
  floderSound.clear();
  languageCurrent.clear();
  popup = "NULL";
  isOnPopUpLanguage = 0;
  volume = 1.0f;
  volumeBgMusic = 0.7f;
  bMusic = true;
  bSpeaker = true;
  fishScale = 1.0f;
  heighRope = 140;
  heighRopeTouch = 0.f;
  heighOverRope = false;
  posRope = {};
  pullDone = false;
  touchScreenPos = {};
  iAmbulaneMode = 0;
  iAugerMode = 1;
  iMiniCraneMode = 0;
}

int AudioManager::vehicleIndex(const std::string& vehicle) {
  for (size_t i = 0; i < _listVehicleName.size(); ++i)
    if (_listVehicleName[i] == vehicle) return static_cast<int>(i);
  return -1;
}

// Integer division pairs the neighbours: index 4 gives 4 / 2 + 1 = 3, index 14 gives 3 / 2 + 7 =
// 8. An unknown vehicle's -1 gives 0, which is no page.
int AudioManager::vehiclePage(int index) {
  if (index < 0) return 0;
  if (index <= 9) return index / 2 + 1;  // pages 1..5 hold two vehicles each
  if (index == 10) return 6;             // the train rides alone
  return (index - 11) / 2 + 7;           // pages 7..9
}
