// The popup's frame (board, backdrop, close button, opening and closing)
// and its language face. The info face is in LanguageChooseInfo.cpp.
#include "game/language/LanguageChoose.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RadioButtonGroup.h"
#include "game/app/GameManager.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"

using eng::Vec2;

// A row's index here is also its place in the list, its button's tag and the value of
// _selectedIndex. Each code needs a row in LanguageManager's table too, or a pick would load the
// English texts. With fewer rows than the declared fifteen, the rest would hold null pointers.
const std::array<LanguageChoose::Flag, 15> LanguageChoose::kFlags = {{
    {"en", "Language/Country/en.png", "Music/Speaker/english", "font_latin"},
    {"fr", "Language/Country/fr.png", "Music/Speaker/french", "font_latin"},
    {"de", "Language/Country/de.png", "Music/Speaker/german", "font_latin"},
    {"it", "Language/Country/it.png", "Music/Speaker/italy", "font_latin"},
    {"pt", "Language/Country/pt.png", "Music/Speaker/potu", "font_latin"},
    {"es", "Language/Country/es.png", "Music/Speaker/spanish", "font_latin"},
    {"nl", "Language/Country/nl.png", "Music/Speaker/netherland", "font_latin"},
    {"ru", "Language/Country/ru.png", "Music/Speaker/russian", "font_ru"},
    {"tr", "Language/Country/tr.png", "Music/Speaker/turkey", "font_latin"},
    {"jp", "Language/Country/jp.png", "Music/Speaker/japan", "font_jp"},
    {"ko", "Language/Country/ko.png", "Music/Speaker/korea", "font_kr"},
    {"cn", "Language/Country/cn.png", "Music/Speaker/china", "font_cn"},
    {"vi", "Language/Country/vi.png", "Music/Speaker/vietnam", "font_latin"},
    {"id", "Language/Country/id.png", "Music/Speaker/indo", "font_latin"},
    {"th", "Language/Country/th.png", "Music/Speaker/thai", "font_th"},
}};

namespace {

constexpr const char* kShadowFrame = "shadow_bg.png";
constexpr const char* kSharedAtlas = "Home/spriteSmall.plist";
constexpr const char* kSharedAtlasTexture = "Home/spriteSmall.png";
constexpr float kBoardLift = 25.f;
constexpr float kBottomBand = 44.f;  // the board keeps above the wrists' band

// The point is taken into the node's own space, so the test uses the plain content size and still
// holds while the board is scaled or moving.
bool inside(const eng::Node* node, const Vec2& worldPoint) {
  const eng::Size& size = node->getContentSize();
  return eng::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}


}  // namespace

// An exact code wins first; only then are text files compared. "ja" has no flag of its own, but
// its row names Language/jp.json, as the row of "jp" does, so the result is 9.
int LanguageChoose::flagIndexForCode(const std::string& code) {
  for (size_t i = 0; i < kFlags.size(); ++i)
    if (code == kFlags[i].code) return static_cast<int>(i);
  // A device spelling ("ja", "zh", "in") shows the flag whose language the
  // texts give it; a code the game does not speak shows no flag.
  if (!LanguageManager::speaksCode(code)) return -1;
  // rowForCode answers an unknown code with the English row, so without the check above a code
  // such as "sv" would come out as 0, the English flag.
  const std::string textFile = LanguageManager::rowForCode(code).textFile;
  for (size_t i = 0; i < kFlags.size(); ++i)
    if (textFile == LanguageManager::rowForCode(kFlags[i].code).textFile) return static_cast<int>(i);
  return -1;
}

bool LanguageChoose::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  _gameManager = GameManager::getInstance();
  createFace();
  // Both faces hang their nodes on the board, so without it init fails before either is built. A
  // popup value other than the two below leaves a bare board that can still be closed.
  if (!_popupBg) return false;
  if (AudioManager::popup == "INFO")
    createLabelInfo();
  else if (AudioManager::popup == "LANGUAGE")
    createLanguagePop();
  return true;
}

void LanguageChoose::createFace() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  // The shared atlas is loaded only when the frame is not in the cache yet.
  if (!frames->findSpriteFrame(kShadowFrame)) frames->addSpriteFramesWithFile(kSharedAtlas, kSharedAtlasTexture);
  eng::RefPtr<eng::Sprite> shadow = eng::Sprite::createWithSpriteFrameName(kShadowFrame);
  if (!shadow) shadow = eng::Sprite::create();
  shadow->setPosition(w / 2, h / 2);
  const eng::Size shadowSize = shadow->getContentSize();
  // Each axis is stretched on its own to 1.3 times the visible size. The check avoids dividing by
  // zero when the empty sprite stands in for a missing frame.
  if (shadowSize.width > 0 && shadowSize.height > 0)
    shadow->setScale(1.3f * w / shadowSize.width, 1.3f * h / shadowSize.height);
  shadow->setName("bg_Sd");
  addChild(shadow);
  _shadowBg = shadow;

  if (eng::RefPtr<eng::Sprite> line = eng::Sprite::create("Language/line.png")) {
    line->setPosition(w / 2, h - line->getContentSize().height / 2);
    addChild(line);
  }

  eng::RefPtr<eng::Sprite> board = eng::Sprite::create("Language/popup_bg.png");
  if (!board || board->getContentSize().height <= 0) {
    eng::log("LanguageChoose: no board picture Language/popup_bg.png; the popup stays shut");
    return;
  }
  board->setName("POPUP");
  _popupBg = board;
  // Short screens get a smaller board that keeps clear of the bottom band.
  const eng::Size boardSize = board->getContentSize();
  // Never above 1, so a tall screen shows the board at its own size. With h = 512 and a board 575
  // high, fit is (512 - 44 - 8) / 575 = 0.8 and half is 230.
  const float fit = std::min(1.f, (h - kBottomBand - 8.f) / boardSize.height);
  const float half = boardSize.height * fit / 2;
  // Aims a little above the middle, then clamps so the board clears the band below and 4 units
  // above. In the same example the aim is 256 + 20 = 276, within 274 and 278, so the board spans
  // 46 to 506.
  const float y = std::min(std::max(h / 2 + kBoardLift * fit, kBottomBand + half), h - 4.f - half);
  // The start lies exactly one screen width left of the middle, because the entrance moves the
  // board by w; change both together.
  board->setPosition(-w / 2, y);
  board->setScale(0.8f * fit);
  board->runAction(eng::Spawn::create({eng::EaseElasticOut::create(eng::MoveBy::create(0.6f, Vec2{w, 0}), 0.6f),
                                       eng::ScaleTo::create(0.6f, fit)}));
  addChild(board);

  // Starts without a picture: the info face sets one just below, the language face sets the
  // current flag's, and with no matching flag it stays empty.
  eng::RefPtr<eng::Sprite> logo = eng::Sprite::create();
  logo->setPosition(boardSize.width / 2, boardSize.height - boardSize.height / 10);
  board->addChild(logo, 6);
  _logo = logo;
  if (AudioManager::popup == "INFO") logo->setTexture("Language/LogoCountry/info.png");

  eng::RefPtr<eng::Sprite> close = eng::Sprite::create("Language/close.png");
  close->setName("close");
  // Children are placed in the board's unscaled size, so they shrink and travel with it.
  close->setPosition(boardSize.width - close->getContentSize().width / 3,
                     boardSize.height - 0.6f * close->getContentSize().height);
  board->addChild(close, 6);
  _btnClose = close;

  // One wheel near each side; 45 degrees every 0.3 seconds makes a full turn in 2.4 seconds.
  for (float x : {150.f, boardSize.width - 150.f}) {
    eng::RefPtr<eng::Sprite> wheel = eng::Sprite::create("Language/banhxe1.png");
    wheel->setPosition(x, 30);
    wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.3f, 45.f)));
    board->addChild(wheel, 2);
  }

  // Not added to a parent yet, so the member holds a reference; the raw sprite pointers beside it
  // rely on the scene tree to keep their nodes alive. createLanguagePop puts it under the selected
  // flag.
  _chooseBg = eng::Sprite::create("Language/choose_bg.png");
  createFaceListener();
}

void LanguageChoose::createFaceListener() {
  eng::RefPtr<eng::EventListenerTouchOneByOne> listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (eng::Sprite* node : {_btnClose, _popupBg, _shadowBg}) {
    // Each node gets its own listener, and the callback is set after cloning because it captures
    // that node.
    eng::RefPtr<eng::EventListenerTouchOneByOne> own = node == _btnClose ? listener : listener->clone();
    own->onTouchBegan = [this, node](eng::Touch* touch, eng::Event*) {
      // Returning false leaves the tap to the other listeners; returning true claims it.
      if (!inside(node, touch->getLocation())) return false;
      if (node == _popupBg) {
        // Taps between the flags or lines stay on the board.
        eng::log("CLICK POPUP");
        // Claiming the tap keeps it from the backdrop, which lies under the board and would close
        // the popup.
        return true;
      }
      eng::log("CLICK XXXXX");
      AudioManager::playEffect("Music/click.mp3");
      backHome();
      return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(own, node);
  }
}

void LanguageChoose::backHome() {
  ++AudioManager::isOnPopUpLanguage;
  AudioManager::popup = "NULL";
  if (_closing) return;  // the board is already leaving
  // From here the board is still on screen for about 0.3 seconds, so flag picks, the delayed
  // scroll and the info links check this flag and do nothing.
  _closing = true;
  for (eng::ui::RadioButton* button : _listRadioButton) button->setTouchEnabled(false);
  if (_listView) _listView->setTouchEnabled(false);
  // Ends the entrance if it is still running; otherwise two moves would act on the board at once.
  _popupBg->stopAllActions();
  // The removal comes last in the sequence because the layer may be destroyed by it.
  _popupBg->runAction(eng::Sequence::create({eng::MoveBy::create(0.3f, Vec2{_visibleSize.width, 0}),
                                             eng::DelayTime::create(0.01f),
                                             eng::CallFunc::create([this] { removeFromParent(); })}));
}

// --- the language face

void LanguageChoose::createLanguagePop() {
  const eng::Size& boardSize = _popupBg->getContentSize();
  eng::RefPtr<eng::ui::ListView> list = eng::ui::ListView::create();
  list->setDirection(eng::ui::ScrollView::Direction::Vertical);
  list->setTouchEnabled(true);
  list->setBounceEnabled(true);
  list->setScrollBarOpacity(0);
  list->setAnchorPoint({0.5f, 0.5f});
  list->setName("flags");
  _popupBg->addChild(list, 1);
  _listView = list;
  eng::log("%f____ ", _visibleSize.height);

  eng::RefPtr<eng::ui::RadioButtonGroup> group = eng::ui::RadioButtonGroup::create();
  addChild(group);
  _radioGroup = group;

  // The group, the list and _listRadioButton are filled in step, so one index fits all three and
  // kFlags as well.
  for (size_t i = 0; i < kFlags.size(); ++i) {
    // Both states use the same picture; the highlight sprite alone marks the current language.
    eng::RefPtr<eng::ui::RadioButton> button = eng::ui::RadioButton::create(kFlags[i].picture, kFlags[i].picture);
    button->setName(kFlags[i].code);
    button->setTag(static_cast<int>(i));
    button->setAnchorPoint({0.5f, 0.5f});
    // The row is the touch area; the flag is drawn centred in it.
    button->setContentSize({kRowWidth, kRowHeight});
    button->addEventListener([this](eng::ui::RadioButton* sender, eng::ui::RadioButton::EventType type) {
      onChangedRadioButtonSelect(sender, type);
    });
    group->addRadioButton(button);
    list->pushBackCustomItem(button);
    _listRadioButton.push_back(button);
  }

  const std::string code = LanguageManager::currentCode();
  _selectedIndex = flagIndexForCode(code);
  if (_selectedIndex >= 0) {
    const Flag& flag = kFlags[static_cast<size_t>(_selectedIndex)];
    group->setSelectedButton(_selectedIndex);
    _logo->setTexture(std::string("Language/LogoCountry/") + flag.code + ".png");
    // Centred under the flag, which is centred in its row.
    _chooseBg->setPosition(kRowWidth / 2, kRowHeight / 2);
    // As a child of the row the highlight scrolls with it, and the order of -1 draws it behind the
    // flag.
    _listRadioButton[static_cast<size_t>(_selectedIndex)]->addChild(_chooseBg, -1);
    // The delay lets the list get its margin and size, set further down, before it scrolls. Thai,
    // at index 14, starts 14 * (112 + 8) = 1680 units down. The popup may be closing by then, so
    // that is checked again.
    scheduleOnce(
        [this](float) {
          eng::log("_______________RUN_ACTION");
          if (_listView && !_closing)
            _listView->scrollToItem(static_cast<size_t>(_selectedIndex), {0.5f, 0.5f}, {0.5f, 0.5f}, 4.0f);
        },
        0.15f, "scrollToLanguage");
  } else {
    eng::log("LanguageChoose: no flag for the language \"%s\"; none highlighted", code.c_str());
  }

  // Between the logo and the wheels, inside the board's frame.
  const float logoBottom = boardSize.height - boardSize.height / 10 - 60.f;
  // For a board 600 high, logoBottom is 480 and the list 424 high; centred at 52 + 212 = 264, it
  // spans 52 to 476.
  const float listHeight = logoBottom - 56.f;
  list->setItemsMargin(kRowGap);
  list->setContentSize({kRowWidth + 40.f, listHeight});
  list->setPosition(boardSize.width / 2, 52.f + listHeight / 2);
}

void LanguageChoose::onChangedRadioButtonSelect(eng::ui::RadioButton* button,
                                                eng::ui::RadioButton::EventType type) {
  // Once the board is leaving, a late pick must not change the language.
  if (type != eng::ui::RadioButton::EventType::Selected || !button || _closing) return;
  const int tag = button->getTag();
  if (tag < 0 || tag >= static_cast<int>(kFlags.size())) return;
  AudioManager::playEffect("Music/click.mp3");
  const Flag& flag = kFlags[static_cast<size_t>(tag)];
  // Set here because readFile leaves the font alone for rows without one: going from Russian to
  // French would otherwise keep font_ru.
  LanguageManager::fontName = flag.fontName;
  AudioManager::floderSound = flag.voiceFolder;
  eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
  // Must come before readFile, which takes its code from this stored value and would otherwise
  // load the previous language again.
  store->setString("LANGUAGE", flag.code);
  store->flush();
  LanguageManager::getInstance()->readFile();
  backHome();
}
