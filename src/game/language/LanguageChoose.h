#pragma once
// The popup the home scene opens over its carousel. Its face is chosen by
// AudioManager::popup when it is made: "LANGUAGE", a scrolling list of the
// fifteen flags (a pick switches texts, font and voice at once and is
// stored), or "INFO", the about page with its links and share buttons.
// Both share the board that bounces in from the left, the close button and
// the dark backdrop; a tap on the backdrop or the close button closes the
// popup, a tap on the board itself does nothing. Every link of the info
// page opens behind the parental gate.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/app/SceneFactory.h"
#include "engine/ui/RadioButton.h"

namespace eng {
class Sprite;
namespace ui {
class ListView;
class RadioButtonGroup;
class Button;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

class GameManager;

class LanguageChoose : public eng::Layer {
 public:
  static eng::RefPtr<LanguageChoose> create() { return SceneFactory::create<LanguageChoose>(); }

  // One flag of the list, in list order (its index is the button's tag).
  struct Flag {
    const char* code;         // stored in "LANGUAGE"
    const char* picture;      // "Language/Country/<code>.png"
    const char* voiceFolder;  // AudioManager::floderSound
    const char* fontName;     // LanguageManager::fontName
  };
  static const std::array<Flag, 15> kFlags;
  // The row of the flag that shows the language `code` speaks: its own
  // code, or an alias the language texts accept ("ja", "zh", "tw", "in").
  // -1 when the game has no flag for it.
  static int flagIndexForCode(const std::string& code);

  // Rows of the list: the touch area of a flag, the flag centred in it
  // with the highlight under it.
  static constexpr float kRowWidth = 300.f;
  static constexpr float kRowHeight = 112.f;
  static constexpr float kRowGap = 8.f;

  // Closes the popup: the board leaves to the right and the layer goes.
  virtual void backHome();
  void onChangedRadioButtonSelect(eng::ui::RadioButton* button, eng::ui::RadioButton::EventType type);

  // The info page's taps, each behind the parental gate.
  void companyLink();
  void fanpageLink();
  void iosLink();
  void androidLink();
  void shareLink(eng::Ref* sender, eng::ui::TouchEventType type);

  // Tags of the info page's link rows.
  enum InfoTag { kCompanyTag = 1, kFanpageTag = 2, kIosTag = 3, kAndroidTag = 4 };

  // State the tests look at.
  eng::Sprite* getBoard() const { return _popupBg; }
  eng::Sprite* getBackdrop() const { return _shadowBg; }
  eng::Sprite* getCloseButton() const { return _btnClose; }
  eng::Sprite* getLogo() const { return _logo; }
  eng::Sprite* getHighlight() const { return _chooseBg; }
  eng::ui::ListView* getListView() const { return _listView; }
  const std::vector<eng::ui::RadioButton*>& getRadioButtons() const { return _listRadioButton; }
  int getSelectedIndex() const { return _selectedIndex; }
  // The row of the info page with `tag`, and the two share buttons.
  eng::Node* getInfoRow(int tag) const;
  const std::vector<eng::ui::Button*>& getShareButtons() const { return _shareButtons; }
  bool isClosing() const { return _closing; }

 protected:
  LanguageChoose() = default;

 private:
  friend class SceneFactory;
  bool init();
  void createFace();
  void createFaceListener();
  void createLanguagePop();
  void createLabelInfo();
  eng::RefPtr<eng::Node> createInfoRow(const std::string& titleKey, const std::string& textKey, int tag, float width,
                           float textWidth);
  void onInfoRowTouched(int tag);

  eng::Size _visibleSize;
  eng::Sprite* _shadowBg = nullptr;
  eng::Sprite* _popupBg = nullptr;
  eng::Sprite* _logo = nullptr;
  eng::Sprite* _btnClose = nullptr;
  eng::RefPtr<eng::Sprite> _chooseBg;
  eng::ui::ListView* _listView = nullptr;
  eng::ui::RadioButtonGroup* _radioGroup = nullptr;
  std::vector<eng::ui::RadioButton*> _listRadioButton;
  int _selectedIndex = -1;
  GameManager* _gameManager = nullptr;
  std::vector<eng::Node*> _infoRows;
  std::vector<eng::ui::Button*> _shareButtons;
  bool _closing = false;
};
