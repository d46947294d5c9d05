#pragma once
// The strip of the publisher's other apps in the home scene's bottom bar:
// at most five icons from "Gearbloom/moreGame.plist", picked at random and
// shown in the list's order, each with its "NEW" or "HOT" badge beating,
// then a more button. An icon opens that app's store page, more opens the
// store's list of the publisher's apps, both behind the parental gate.
// Without a list (the default content) the panel shows nothing at all.

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/app/SceneFactory.h"
#include "engine/ui/RadioButton.h"

namespace eng::ui {
class ListView;
}

class GameManager;

class MoreGamePanel : public eng::Layer {
 public:
  static eng::RefPtr<MoreGamePanel> create() { return SceneFactory::create<MoreGamePanel>(); }

  static constexpr const char* kListFile = "Gearbloom/moreGame.plist";
  static constexpr int kMoreTag = 9999;
  static constexpr int kMaxApps = 11;     // the stored keys run from 0 to 10
  static constexpr int kShownApps = 5;
  static constexpr float kItemsMargin = 40.f;

  // Reads the list into the key-value store (the package's file; nothing
  // is downloaded).
  void dowloadIcon();
  void onChangedRadioButtonSelect(eng::ui::RadioButton* button, eng::ui::RadioButton::EventType type);

  // State the tests look at.
  bool isEmpty() const { return _buttons.empty(); }
  // The icons in strip order, then the more button.
  const std::vector<eng::ui::RadioButton*>& getButtons() const { return _buttons; }
  eng::ui::ListView* getListView() const { return _listView; }
  const std::vector<std::string>& getNames() const { return _names; }

 private:
  friend class SceneFactory;
  MoreGamePanel() = default;
  bool init();
  eng::ui::RadioButton* addIcon(int index, int slot);
  void addMoreButton();

  GameManager* _gameManager = nullptr;
  eng::ui::ListView* _listView = nullptr;
  std::vector<std::string> _names;
  std::vector<int> _indices;
  int _shownCount = kShownApps;
  std::vector<eng::ui::RadioButton*> _buttons;
  bool _loaded = false;
};
