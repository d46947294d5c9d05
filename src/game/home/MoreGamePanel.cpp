/*
 * Turns a packaged property list into a row of tappable app icons and sends each tap through the
 * parental gate. Initialisation copies the usable entries into the key-value store under numbered
 * keys, draws a random handful of those numbers, builds a button for each and sizes the panel to
 * the result. The number is the link between the steps: it travels as the button's tag, and the
 * tap handler uses it to read the store links back. The button list follows the strip's order and
 * is empty when there is nothing to show.
 */
#include "game/home/MoreGamePanel.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ListView.h"
#include "game/app/GameManager.h"
#include "game/app/ParentalGate.h"
#include "game/app/VectorUtils.h"

namespace {

constexpr float kMoreButtonScale = 1.1f;

// For example "icon" and 3 give "icon3"; dowloadIcon writes under these names, and addIcon and the
// tap handler read them back.
std::string keyFor(const char* prefix, int index) { return prefix + std::to_string(index); }

}  // namespace

// Both lists are cleared first, so a second call does not double the entries. Stored keys from a
// longer, earlier list are not erased, but only numbers put in _indices here are ever shown.
void MoreGamePanel::dowloadIcon() {
  _loaded = true;
  _names.clear();
  _indices.clear();
  eng::FileUtils* files = eng::FileUtils::getInstance();
  if (!files->isFileExist(kListFile)) {
    eng::log("MoreGamePanel: no %s; no other apps to show", kListFile);
    return;
  }
  const eng::ValueMap apps = files->getValueMapFromFile(kListFile);
  eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
  // Keys run "0", "1", ... up to the dictionary's size - 1; only eleven have
  // stored keys.
  const int count = std::min(static_cast<int>(apps.size()), kMaxApps);
  // With 14 entries the loop covers keys 0 to 10. A missing number is passed over, and the others
  // keep their own numbers.
  for (int i = 0; i < count; ++i) {
    const std::string key = std::to_string(i);
    if (!eng::hasKey(apps, key)) continue;
    const eng::ValueMap& app = eng::valueAt(apps, key).asValueMap();
    const std::string icon = eng::valueAt(app, "URL").asString();
    // The name is appended to the folder "Gearbloom/", so it has to be a bare file name; one with
    // a separator would point elsewhere.
    if (icon.empty() || icon.find('/') != std::string::npos || icon.find('\\') != std::string::npos) {
      eng::log("MoreGamePanel: %s entry %s has no icon file name in Gearbloom; skipped", kListFile, key.c_str());
      continue;
    }
    // _names stays in list order while init shuffles _indices, so afterwards the same position in
    // both need not mean the same app.
    _names.push_back(eng::valueAt(app, "NAME").asString());
    _indices.push_back(i);
    store->setString(keyFor("icon", i), "Gearbloom/" + icon);
    store->setString(keyFor("idAND", i), eng::valueAt(app, "LINK_ANDROID").asString());
    store->setString(keyFor("idIOS", i), eng::valueAt(app, "LINK_IOS").asString());
    store->setString(keyFor("status", i), eng::valueAt(app, "STATUS").asString());
  }
  store->flush();
}

// Having nothing to show still counts as success; the content size then stays zero and adds no
// height to the bottom bar.
bool MoreGamePanel::init() {
  _gameManager = GameManager::getInstance();
  setContentSize({0, 0});
  dowloadIcon();
  // Keeps the partial sort and the slot loop below within _indices when fewer than five entries
  // are usable.
  if (static_cast<int>(_indices.size()) < _shownCount) _shownCount = static_cast<int>(_indices.size());
  if (_shownCount == 0) return true;  // nothing to show: no strip, no more button

  eng::RefPtr<eng::ui::ListView> list = eng::ui::ListView::create();
  list->setDirection(eng::ui::ScrollView::Direction::Horizontal);
  list->setTouchEnabled(true);
  list->setBounceEnabled(true);
  list->setScrollBarOpacity(0);
  list->setScrollBarPositionFromCorner({-7, -7});
  list->setAnchorPoint({0, 0});
  list->setName("moreGames");
  addChild(list);
  _listView = list;

  // Shuffling picks the apps, sorting the front part restores list order: 4 0 6 2 5 1 3 with five
  // shown becomes 0 2 4 5 6.
  utilsTel::vectorUtils::shuffle(_indices);
  std::sort(_indices.begin(), _indices.begin() + _shownCount);
  // An app whose picture is missing is dropped without a substitute, so fewer than _shownCount
  // icons may appear.
  for (int slot = 0; slot < _shownCount; ++slot) addIcon(_indices[static_cast<size_t>(slot)], slot);
  // Has to be tested before addMoreButton, which would make the list non-empty.
  if (_buttons.empty()) {
    // Every icon picture was missing: show nothing rather than a lone more button.
    list->removeFromParent();
    _listView = nullptr;
    return true;
  }
  addMoreButton();

  // Sized from what is shown, the more button included.
  float width = 0.f, height = 0.f;
  // Scale counts here: two icons 100 wide and a more button of 100 x 1.1 make 310, and two margins
  // of 40 bring the width to 390.
  for (eng::ui::RadioButton* button : _buttons) {
    width += button->getContentSize().width * button->getScaleX();
    height = std::max(height, button->getContentSize().height * button->getScaleY());
  }
  // At least one icon and the more button exist by now, so the unsigned subtraction cannot wrap.
  width += kItemsMargin * static_cast<float>(_buttons.size() - 1);
  list->setItemsMargin(kItemsMargin);
  list->setInertiaScrollEnabled(false);
  list->setContentSize({width, height});
  list->setInnerContainerSize({width, height});
  // ChooseScene::bottomBarTop reads this height to keep the carousel clear of the strip.
  setContentSize({width, height});
  return true;
}

// Returns null when the picture is missing. The slot only lengthens the pause in the badge's beat:
// one round takes 1.3 s in slot 0 and 5.3 s in slot 4.
eng::ui::RadioButton* MoreGamePanel::addIcon(int index, int slot) {
  eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
  const std::string icon = store->getString(keyFor("icon", index), "");
  if (!eng::FileUtils::getInstance()->isFileExist(icon)) {
    eng::log("MoreGamePanel: no icon %s for app %d; not shown", icon.c_str(), index);
    return nullptr;
  }
  eng::RefPtr<eng::ui::RadioButton> button = eng::ui::RadioButton::create(icon, icon);
  // The app's number in the list, not its slot, since the handler builds the store keys from it.
  button->setTag(index);
  button->setName("app" + std::to_string(index));
  button->setAnchorPoint({0, 0});
  button->addEventListener([this](eng::ui::RadioButton* sender, eng::ui::RadioButton::EventType type) {
    onChangedRadioButtonSelect(sender, type);
  });

  const std::string status = store->getString(keyFor("status", index), "");
  // Any other status, an empty one included, leaves the icon without a badge.
  const char* badgePicture = status == "NEW" ? "Gearbloom/new.png" : status == "HOT" ? "Gearbloom/hot.png" : nullptr;
  if (badgePicture) {
    if (eng::RefPtr<eng::Sprite> badge = eng::Sprite::create(badgePicture)) {
      const eng::Size& size = button->getContentSize();
      const eng::Size& badgeSize = badge->getContentSize();
      badge->setName("badge");
      badge->setPosition(size.width - badgeSize.width / 4, size.height - badgeSize.height / 4);
      // Each slot's badge beats with its own period.
      badge->runAction(eng::RepeatForever::create(eng::Sequence::create(
          {eng::DelayTime::create(1.0f), eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, 1.05f),
           eng::ScaleTo::create(0.1f, 1.0f), eng::DelayTime::create(static_cast<float>(slot))})));
      button->addChild(badge, 2);
    }
  }
  _listView->pushBackCustomItem(button);
  // Plain pointers: the list view holds the buttons, so this vector must not outlive it.
  _buttons.push_back(button);
  return button;
}

void MoreGamePanel::addMoreButton() {
  eng::RefPtr<eng::ui::RadioButton> more = eng::ui::RadioButton::create("Gearbloom/more.png", "Gearbloom/more.png");
  // Far above the highest app number, 10, so one comparison in the handler tells the two kinds of
  // button apart.
  more->setTag(kMoreTag);
  more->setName("more");
  more->setAnchorPoint({0, 0});
  more->setScale(kMoreButtonScale);
  more->addEventListener([this](eng::ui::RadioButton* sender, eng::ui::RadioButton::EventType type) {
    onChangedRadioButtonSelect(sender, type);
  });
  _listView->pushBackCustomItem(more);
  _buttons.push_back(more);
}

void MoreGamePanel::onChangedRadioButtonSelect(eng::ui::RadioButton* button, eng::ui::RadioButton::EventType type) {
  if (type != eng::ui::RadioButton::EventType::Selected || !button) return;
  // Nothing stays selected, so the same icon can be tapped again.
  for (eng::ui::RadioButton* each : _buttons) each->setSelected(false);
  const int tag = button->getTag();
  if (tag < kMoreTag) {
    eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
    const std::string android = store->getString(keyFor("idAND", tag), "");
    const std::string ios = store->getString(keyFor("idIOS", tag), "");
    eng::log("STT: %i", tag);
    eng::log("_LINK_ANDROID_ICON:%s", android.c_str());
    eng::log("_LINK_IOS_ICON:%s", ios.c_str());
    // The links are captured by value, so the callback does not rely on this function's locals
    // whenever the gate runs it.
    ParentalGate::open([android, ios] { GameManager::getInstance()->openAppOnStore(android, ios); });
  } else {
    ParentalGate::open([] { GameManager::getInstance()->openMoreGame(); });
  }
}
