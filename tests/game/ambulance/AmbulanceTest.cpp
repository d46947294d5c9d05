// The ambulance game's rules: both stages through the shared stage number,
// the panda, the door button, loading, the drive, unloading and the end,
// and the home button winning over a scheduled stage change.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "game/ambulance/AmbulanceFixture.h"

namespace {

// Both helpers only read what the recorders have gathered, so they can be called at any point of a
// test without changing the play.
class AmbulanceTest : public AmbulanceFixture {
 protected:
  // Matches the whole path, not a part of it, and counts a play however early it came. A test that
  // asks about a later moment clears the recorded calls first, as the home button tests do.
  bool played(const std::string& file) {
    const auto plays = audio().plays();
    return std::any_of(plays.begin(), plays.end(), [&](const auto& call) { return call.file == file; });
  }
  // Whether each fragment is found on a later log line than the one before.
  bool loggedInOrder(std::initializer_list<const char*> fragments) {
    // One copy is kept for the whole search, because the iterators below must all belong to the
    // same vector.
    const std::vector<std::string> lines = game().logs().lines();
    auto at = lines.begin();
    for (const char* fragment : fragments) {
      // The search resumes where the last match left off. With the lines CLICKED, WIN, OK, the
      // order CLICKED, OK, WIN fails: OK is found on the third line and nothing is left for WIN.
      at = std::find_if(at, lines.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
      if (at == lines.end()) return false;
      // Stepping past the match keeps one line from serving two fragments. It comes after the
      // check for the end, since an end iterator must not be advanced.
      ++at;
    }
    return true;
  }
};

TEST_F(AmbulanceTest, TheFirstStageWinOpensTheSecondStageInANewScene) {
  openStage(0);
  playStage();
  EXPECT_TRUE(_game->isGameWon());
  // The stage number moves on at the win itself, before the scene changes.
  EXPECT_EQ(AudioManager::iAmbulaneMode, 1);
  EXPECT_TRUE(loggedInOrder({"AudioManager::strVehicleChoose Ambulance", "CLICKED", "OK", "WIN"}));
  eng::Scene* first = eng::Director::getInstance()->getRunningScene();
  // The two advances bracket the scheduled change: 0.2 s before it the first scene still runs, and
  // 0.4 s later the time is 0.2 s past it.
  game().advance(Ambulance::kStageEndSeconds - 0.2f);
  EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), first);
  game().advance(0.4f);
  ASSERT_TRUE(game().finishTransition());
  Ambulance* second = runningGame();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(eng::Director::getInstance()->getRunningScene(), first);
  EXPECT_EQ(second->getMode(), 1);
  // The panda's part belongs to the first stage; the second counts it as done from the start, so
  // its stretcher does not wait.
  EXPECT_TRUE(second->isPandaDone());
  EXPECT_EQ(game().find("btnNext"), nullptr);
}

// After the second stage the number wraps from 1 to 0. The end layer opens over the scene that was
// just won, so the running game is still the same object.
TEST_F(AmbulanceTest, TheSecondStageWinOpensTheEndLayerAndStartsOverNextTime) {
  openStage(1);
  EXPECT_TRUE(_game->getPatient()->isVisible());
  EXPECT_EQ(_game->getPatient()->getName(), "spBenhnhan");
  playStage();
  EXPECT_EQ(AudioManager::iAmbulaneMode, 0);
  game().advance(Ambulance::kStageEndSeconds + 0.2f);
  EXPECT_NE(game().find("btnNext"), nullptr);
  EXPECT_EQ(runningGame(), _game);
}

// With 7 stored, the mode is read as 0, and the win stores 1 rather than 8: the next number
// follows from the stage played, not from the stored value.
TEST_F(AmbulanceTest, AValueThatIsNeitherStagePlaysTheFirstAndMovesOnToTheSecond) {
  openStage(7);
  EXPECT_EQ(_game->getMode(), 0);
  EXPECT_EQ(_game->getPatient()->getName(), "spBenhnhan2");
  playStage();
  EXPECT_EQ(AudioManager::iAmbulaneMode, 1);
}

TEST_F(AmbulanceTest, APandaLetGoBesideTheStretcherSitsDownAtItsSeatAndTheStretcherWaits) {
  openStage(0);
  arrive();
  eng::Node* panda = _game->getPanda();
  // The drop point is away from the stretcher, so the panda must end exactly at its seat and not
  // where it was let go.
  game().dragNode(panda, {1200, 650});
  EXPECT_EQ(panda->getPosition(), Ambulance::kPandaSeat);
  EXPECT_FALSE(_game->isPandaDone());
  // The stretcher does not answer before the panda lies on it.
  const eng::Vec2 home = _game->getPatient()->getPosition();
  // The door is opened first, so that the missing panda is the one thing left to hold the
  // stretcher back.
  pressButton();
  dragOnto(_game->getPatient(), _game->getAmbulance());
  EXPECT_EQ(_game->getPatient()->getPosition(), home);
  EXPECT_EQ(_game->getDriveState(), 0);
  pandaOntoStretcher();
  EXPECT_TRUE(_game->isPandaDone());
  // The loose panda is not moved onto the stretcher: it is hidden, and the stretcher's own child
  // named "panda" is shown in its place.
  EXPECT_FALSE(panda->isVisible());
  EXPECT_TRUE(_game->getPatient()->getChildByName("panda")->isVisible());
  EXPECT_TRUE(played("Music/Ambulance/openhopital.mp3"));
}

TEST_F(AmbulanceTest, TheStretcherGoesAboardOnlyThroughTheOpenDoor) {
  // The second stage is used because its panda is already done, which leaves the door as the only
  // condition under test.
  openStage(1);
  arrive();
  eng::Sprite* stretcher = _game->getPatient();
  const eng::Vec2 home = _game->getPatientHome();
  dragOnto(stretcher, _game->getAmbulance());
  EXPECT_EQ(stretcher->getPosition(), home);
  EXPECT_EQ(_game->getDriveState(), 0);

  // One press opens, the second closes, the third opens again.
  struct Press {
    bool open;
    int count;
  };
  // The press count works as a toggle, going 1, 0, 1, and the rear door's horizontal scale must
  // agree with it after every press: full width when open, kDoorShut when shut.
  for (const Press expected : {Press{true, 1}, Press{false, 0}, Press{true, 1}}) {
    pressButton();
    EXPECT_EQ(_game->isDoorOpen(), expected.open);
    EXPECT_EQ(_game->getPressCount(), expected.count);
    EXPECT_NEAR(_game->getRearDoor()->getScaleX(), expected.open ? 1.f : Ambulance::kDoorShut, 1e-4f);
  }
  EXPECT_TRUE(played("Music/Ambulance/openDoor.mp3"));

  dragOnto(stretcher, _game->getAmbulance());
  EXPECT_TRUE(game().logs().contains("OK"));
  // The drop is accepted at once, but the drive state stays 0 while the stretcher is still moving.
  // It changes only on arrival, which the 1.1 s below leave time for.
  EXPECT_EQ(_game->getDriveState(), 0);
  game().advance(1.1f);
  EXPECT_FALSE(stretcher->isVisible());
  EXPECT_TRUE(_game->getPatientIn()->isVisible());
  // The stretcher's arrival raised the state to 1, and the frame after it the drive began.
  EXPECT_EQ(_game->getDriveState(), 2);
  // The button is off during the drive, so the door cannot be opened on the way.
  EXPECT_FALSE(_game->getButton()->isEnabled());
}

TEST_F(AmbulanceTest, TheStreetFadesIntoTheHospitalAndTheButtonWaitsForTheArrival) {
  openStage(1);
  arrive();
  load();
  // Two looks at one drive: after 3.5 s the button is still off, and after 7.5 s in all the fade
  // is complete and the button is back on.
  game().advance(3.5f);
  EXPECT_FALSE(_game->getButton()->isEnabled());
  game().advance(4.f);
  EXPECT_EQ(_game->getStreet()->getOpacity(), 0);
  EXPECT_TRUE(_game->getHospital()->isVisible());
  EXPECT_EQ(_game->getHospital()->getOpacity(), 255);
  EXPECT_TRUE(_game->getButton()->isEnabled());
  EXPECT_FALSE(_game->isDoorOpen());
  // The ambulance starts the drive at -660 and must have covered the whole distance of its stage
  // by now; a drive still under way would miss this value.
  EXPECT_FLOAT_EQ(_game->getAmbulance()->getPositionX(), -660.f + Ambulance::stageOf(1).driveDistance);

  // One press at the hospital: the button goes off and the stretcher comes out.
  pressButton();
  EXPECT_FALSE(_game->getButton()->isEnabled());
  game().advance(2.f);
  EXPECT_TRUE(_game->getPatient()->isVisible());
  EXPECT_FALSE(_game->getPatientIn()->isVisible());
  EXPECT_EQ(_game->getPatient()->getPosition(), _game->getPatientHome());
  EXPECT_TRUE(_game->isPatientListening());
  // Not the ambulance any more: only the hospital's door takes it.
  dragOnto(_game->getPatient(), _game->getAmbulance());
  EXPECT_EQ(_game->getPatient()->getPosition(), _game->getPatientHome());
  EXPECT_FALSE(_game->isGameWon());
  game().advance(4.5f);  // the ambulance has driven away
  // The screen is 1334 wide, so a larger x means the ambulance has passed its right edge. Delivery
  // has to work without it.
  EXPECT_GT(_game->getAmbulance()->getPositionX(), 1334.f);
  deliver();
  EXPECT_TRUE(_game->isGameWon());
}

TEST_F(AmbulanceTest, AHomePressJustBeforeTheNextStageWins) {
  openStage(0);
  playStage();
  // Stops 0.1 s short of the scheduled stage change, so the second that follows the home press
  // runs well past the moment it was due.
  game().advance(Ambulance::kStageEndSeconds - 0.1f);
  // Cleared here so that the check for music2 below sees only what plays after the home press.
  audio().clearCalls();
  ASSERT_TRUE(game().tapNode("buttonHome"));
  game().advance(1.f);
  ASSERT_TRUE(game().finishTransition());
  EXPECT_EQ(runningGame(), nullptr);
  EXPECT_TRUE(game().logs().contains("the next stage is not opened"));
  // No second stage was built behind the home scene's back.
  EXPECT_FALSE(played("Music/BgMusic/music2.mp3"));
  // The first stage was won: the next start plays the second.
  EXPECT_EQ(AudioManager::iAmbulaneMode, 1);
}

// The same race for the second stage, where the scheduled step is the end layer: neither its sound
// nor its button may appear once home was pressed.
TEST_F(AmbulanceTest, AHomePressJustBeforeTheEndLayerWins) {
  openStage(1);
  playStage();
  game().advance(Ambulance::kStageEndSeconds - 0.1f);
  audio().clearCalls();
  ASSERT_TRUE(game().tapNode("buttonHome"));
  game().advance(1.f);
  EXPECT_FALSE(played("Music/Yay.mp3"));
  EXPECT_EQ(game().find("btnNext"), nullptr);
}

// The number changes only at a win, so leaving halfway keeps the 1 the stage was opened with.
TEST_F(AmbulanceTest, LeavingDuringTheSecondStageKeepsTheSecondStageForNextTime) {
  openStage(1);
  arrive();
  ASSERT_TRUE(game().tapNode("buttonHome"));
  game().advance(1.f);
  EXPECT_EQ(AudioManager::iAmbulaneMode, 1);
}

TEST_F(AmbulanceTest, AVehicleWithoutASceneFileFallsBackToTheAmbulance) {
  AudioManager::strVehicleChoose = "NoSuchVehicle";
  AudioManager::iAmbulaneMode = 0;
  Ambulance* ambulance = open<Ambulance>();
  ASSERT_NE(ambulance, nullptr);
  // The fallback is written back to the shared name, so later readers see the vehicle that was
  // really opened.
  EXPECT_EQ(AudioManager::strVehicleChoose, "Ambulance");
  EXPECT_NE(ambulance->getAmbulance(), nullptr);
}

// A document of the ambulance's name, found before the packaged one.
class AmbulanceContentTest : public AmbulanceTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the search path is added. Call this before the scene is created.
  void shadowSceneWith(const std::string& text) {
    const std::filesystem::path dir = dataDir() / "content";
    std::filesystem::create_directories(dir / "res/GameSmallScene");
    std::ofstream(dir / "res/GameSmallScene/Ambulance.csb") << text;
    eng::FileUtils::getInstance()->addSearchPath(dir.string());
  }
};

// Covers a readable document whose root has none of the needed nodes, and text that cannot be read
// as a document. Both give a null scene and a log line instead of a half-built game.
TEST_P(AmbulanceContentTest, ADocumentWithoutThePlayIsLoggedAndNoSceneIsMade) {
  shadowSceneWith(GetParam());
  AudioManager::strVehicleChoose = "Ambulance";
  EXPECT_EQ(Ambulance::createScene(), nullptr);
  EXPECT_TRUE(game().logs().contains("Ambulance: ")) << "one line naming what is missing";
}

// Test names come from the index, because the document text holds characters a test name may not
// have. A third document would need its own name here, since names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Documents, AmbulanceContentTest,
    ::testing::Values(R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node", "name": "Root_Node"}})",
                      "not a scene"),
    [](const auto& info) { return info.index == 0 ? std::string("Empty") : std::string("Broken"); });

}  // namespace
