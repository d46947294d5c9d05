// Pictures of the settings panel and its popups for docs/settings-sheet.png.
// Runs only when TG_SHEET_DIR names a folder for the pictures:
//   TG_SHEET_DIR=/tmp/sheet build/test/tests/game_tests --gtest_filter='ContactSheet*'
// (docs/content.md tells how the sheet is put together).
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "harness/Screenshot.h"
#include "game/support/HomeScreen.h"

namespace {

// Takes the pictures of the settings sheet, one after another in a single test. Each picture sets
// the frame size, opens a fresh home scene, runs a callback that brings up the panel or popup, and
// then captures the frame. Settings changed between pictures stay in force for the later ones, so
// the order of the calls matters.
class ContactSheetTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    const char* dir = std::getenv("TG_SHEET_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "TG_SHEET_DIR is not set";
    _dir = dir;
  }
  // The callback runs after the scene is open and must also let enough time pass for what it
  // opened to settle, since the capture follows at once.
  void shoot(int width, int height, const std::string& name, const std::function<void()>& openIt) {
    useFrameSize(width, height);
    std::unique_ptr<harness::Screenshots> shots = harness::Screenshots::open(width, height);
    ASSERT_NE(shots, nullptr);
    ASSERT_NE(openHome(), nullptr);
    openIt();
    EXPECT_TRUE(shots->capture(game(), _dir + "/" + name + ".png")) << name;
  }
  std::string _dir;
};

TEST_F(ContactSheetTest, SettingsAndPopups) {
  eng::FileUtils::getInstance()->addSearchPath(std::string(TG_SAMPLE_ROOT) + "/moregames");
  shoot(1334, 750, "1_column", [this] {
    tapInColumn("music");
    game().advance(1.0f);
  });
  struct Script {
    const char* code;
    const char* name;
  };
  // The pickers take the numbers 2 to 4, as in 2_picker_latin; the names after the loop carry on
  // from 5 by hand.
  int n = 2;
  for (Script script : {Script{"fr", "latin"}, Script{"ru", "cyrillic"}, Script{"jp", "japanese"}}) {
    settings().setString("LANGUAGE", script.code);
    shoot(2340, 1080, std::to_string(n++) + "_picker_" + script.name, [this] {
      openPopup("language");
      game().advance(4.5f);
    });
  }
  settings().setBool("GMIsValid", true);
  shoot(2048, 1536, "5_info", [this] { openPopup("info"); });
  settings().setString("LANGUAGE", "en");
  shoot(1334, 750, "6_gate", [this] {
    openPopup("info");
    tap(popup()->getInfoRow(LanguageChoose::kIosTag));
    game().advance(0.5f);
  });
  settings().setString("LANGUAGE", "th");
  shoot(2340, 1080, "7_gate_thai", [this] {
    tapInColumn("share");
    game().advance(0.5f);
  });
}

}  // namespace
