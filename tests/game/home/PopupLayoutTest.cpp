// Every popup of the home scene against the layout check, on a phone, a
// tall phone and a tablet.
#include <string>

#include "engine/platform/FileUtils.h"
#include "harness/LayoutCheck.h"
#include "game/support/HomeScreen.h"

namespace {

// Opens each popup of the home scene on three screens and runs the layout check on the result. A
// case pairs a popup with a screen; the test sets the frame size, opens the scene, lets the
// fixture bring up the popup and gets back the names that must be among the checked targets. A
// clean report is not enough, since a popup that failed to open could also give one.
struct Screen {
  int width;
  int height;
};

// The values index the names in describe, so a new popup needs its name at the same position
// there, a branch in open and an entry in allCases.
enum class Popup { Column, Switches, Picker, Info, Gate, GateOverInfo };

struct LayoutCase {
  Popup popup;
  Screen screen;
};

// Builds the test's name, such as Gate_2340x1080. It has to be unique for each case and may hold
// only letters, digits and underscores.
std::string describe(const LayoutCase& c) {
  const char* names[] = {"Column", "Switches", "Picker", "Info", "Gate", "GateOverInfo"};
  return std::string(names[static_cast<int>(c.popup)]) + "_" + std::to_string(c.screen.width) + "x" +
         std::to_string(c.screen.height);
}

class PopupLayoutTest : public HomeScreenTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  // Opens the popup and returns the names it must show.
  std::vector<std::string> open(Popup popup) {
    switch (popup) {
      case Popup::Column:
        tap("Bottom_Node/bottom/setting");
        game().advance(1.0f);
        return {"setting", "music", "language", "info", "share"};
      case Popup::Switches:
        tapInColumn("music");
        game().advance(1.0f);
        return {"setting", "music", "cbMusic", "cbSpeaker"};
      case Popup::Picker:
        openPopup("language");
        game().advance(4.5f);  // the list has scrolled to the current flag
        return {"close", "flags", "en"};
      case Popup::Info:
        openPopup("info");
        return {"close", "COMPANY", "FANPAGE", "IOS", "ANDROID", "share"};
      // The gate appears here straight over the scene, while GateOverInfo reaches it from a row of
      // the info page, with two layers open at once.
      case Popup::Gate:
        tapInColumn("share");
        game().advance(0.5f);
        return {"gate_close", "gate_key0", "gate_key9"};
      case Popup::GateOverInfo:
        openPopup("info");
        tap(popup_()->getInfoRow(LanguageChoose::kCompanyTag));
        game().advance(0.5f);
        return {"gate_close", "gate_key0", "gate_key9"};
    }
    return {};
  }
  // Inside open the parameter popup hides the inherited method of that name; this gives the method
  // a second name that can still be called there.
  LanguageChoose* popup_() { return popup(); }
};

TEST_P(PopupLayoutTest, EveryTargetIsBigEnoughOnScreenUncoveredAndAboveTheWrists) {
  useFrameSize(GetParam().screen.width, GetParam().screen.height);
  settings().setBool("GMIsValid", true);  // the info page with all its lines
  ASSERT_NE(openHome(), nullptr);
  const std::vector<std::string> expected = open(GetParam().popup);
  const harness::LayoutReport report = harness::checkLayout();
  EXPECT_TRUE(report.ok()) << report.describe();
  for (const std::string& name : expected) EXPECT_TRUE(report.isChecked(name)) << name << " is not on screen";
  EXPECT_FALSE(report.backdrops.empty()) << "a popup keeps the scene below from the finger";
}

// Six popups on three screens make 18 cases.
std::vector<LayoutCase> allCases() {
  std::vector<LayoutCase> cases;
  for (Popup popup : {Popup::Column, Popup::Switches, Popup::Picker, Popup::Info, Popup::Gate, Popup::GateOverInfo})
    for (Screen screen : {Screen{1334, 750}, Screen{2340, 1080}, Screen{2048, 1536}}) cases.push_back({popup, screen});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupLayoutTest, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return describe(info.param); });

}  // namespace
