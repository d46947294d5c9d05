// The info face of the popup: who made the game, the social page, the two
// stores (each line opens the store it names) and the music credits, with
// two share buttons. Texts come from the info file and are fitted to their
// row, so a long text wraps or shrinks instead of leaving the board. Each
// link row is a tile a finger can hit; every link waits for the parental
// gate.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/app/GameManager.h"
#include "game/app/ParentalGate.h"
#include "game/language/LanguageChoose.h"
#include "game/language/LanguageManager.h"

namespace {

constexpr const char* kTitleFont = "fonts/NewFontInfo/fontDam.fnt";
constexpr const char* kTextFont = "fonts/NewFontInfo/fontNhat.fnt";
constexpr const char* kTilePicture = "Language/info_tile.png";
constexpr float kPadding = 14.f;
constexpr float kShareButtonScale = 0.85f;  // 102 units: still a finger's size
const eng::Color3B kInk{46, 42, 59};

// Fits `label` into `width` x `height`: wrapped at the width, and smaller
// (with longer lines) step by step while it is too tall; a word longer than
// the width shrinks the text to it.
void fitLabel(eng::Label* label, float width, float height, bool wrap) {
  float scale = 1.f;
  for (; scale > 0.55f; scale -= 0.05f) {
    if (wrap) label->setMaxLineWidth(width / scale);
    if (label->getContentSize().height * scale <= height) break;
  }
  const eng::Size& size = label->getContentSize();
  if (size.width * scale > width) scale = width / size.width;
  if (size.height * scale > height) scale = height / size.height;
  label->setScale(scale);
}

eng::RefPtr<eng::Label> makeLabel(const char* font, const std::string& text) {
  eng::RefPtr<eng::Label> label = eng::Label::createWithBMFont(font, text, eng::TextHAlignment::Left);
  label->setAnchorPoint({0.f, 1.f});
  label->setColor(kInk);
  return label;
}

}  // namespace

eng::RefPtr<eng::Node> LanguageChoose::createInfoRow(const std::string& titleKey, const std::string& textKey, int tag,
                                         float width, float textWidth) {
  LanguageManager* texts = LanguageManager::getInstance();
  eng::RefPtr<eng::Sprite> row = eng::Sprite::create(kTilePicture);
  if (!row) row = eng::Sprite::create();
  if (row->getContentSize().width <= 0) row->setContentSize({width, 110.f});
  row->setName(titleKey);
  row->setTag(tag);
  const eng::Size size = row->getContentSize();

  eng::RefPtr<eng::Label> title = makeLabel(kTitleFont, texts->getStringForKey(titleKey));
  title->setName("title");
  title->setPosition(kPadding, size.height - kPadding / 2);
  fitLabel(title, textWidth, 40.f, false);
  row->addChild(title, 1);

  eng::RefPtr<eng::Label> text = makeLabel(kTextFont, texts->getStringForKey(textKey));
  text->setName("text");
  const float titleHeight = title->getContentSize().height * title->getScale();
  text->setPosition(kPadding, size.height - kPadding / 2 - titleHeight);
  fitLabel(text, textWidth, size.height - kPadding - titleHeight, true);
  row->addChild(text, 1);
  return row;
}

void LanguageChoose::createLabelInfo() {
  LanguageManager::getInstance()->readInfo();
  const eng::Size& board = _popupBg->getContentSize();
  // Two columns of link tiles under the logo, the credits below them.
  const float columnGap = 20.f, tileWidth = 380.f;
  const float leftX = board.width / 2 - columnGap / 2 - tileWidth / 2;
  const float rightX = board.width / 2 + columnGap / 2 + tileWidth / 2;
  const float topY = 375.f, secondY = 250.f;
  const float textWidth = tileWidth - 2 * kPadding;
  const float storeTextWidth = textWidth - 110.f;  // the share button sits at the tile's end

  struct RowDef {
    const char* title;
    const char* text;
    int tag;
    float x, y, textWidth;
    bool share;
  };
  const RowDef rows[] = {
      {"COMPANY", "COMPANY_CONTENT", kCompanyTag, leftX, topY, textWidth, false},
      {"FANPAGE", "FANPAGE_CONTENT", kFanpageTag, rightX, topY, textWidth, false},
      {"IOS", "IOS_CONTENT", kIosTag, leftX, secondY, storeTextWidth, true},
      {"ANDROID", "ANDROID_CONTENT", kAndroidTag, rightX, secondY, storeTextWidth, true},
  };
  for (const RowDef& def : rows) {
    eng::RefPtr<eng::Node> row = createInfoRow(def.title, def.text, def.tag, tileWidth, def.textWidth);
    row->setPosition(def.x, def.y);
    // Every row leads out of the game: not shown where nothing may leave.
    row->setVisible(GameManager::canLeaveGame());
    _popupBg->addChild(row, 3);
    _infoRows.push_back(row);
    if (!def.share) continue;
    eng::RefPtr<eng::ui::Button> share = eng::ui::Button::create("Home/shareInfo_bt.png");
    share->setName("share");
    share->setScale(kShareButtonScale);
    const eng::Size& rowSize = row->getContentSize();
    share->setPosition(rowSize.width - kPadding / 2 - share->getContentSize().width * kShareButtonScale / 2,
                       rowSize.height / 2);
    share->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { shareLink(sender, type); });
    row->addChild(share, 2);
    _shareButtons.push_back(share);
  }

  // The credits are read, not tapped.
  eng::RefPtr<eng::Label> musicTitle = makeLabel(kTitleFont, LanguageManager::getInstance()->getStringForKey("MUSIC"));
  musicTitle->setName("MUSIC");
  musicTitle->setPosition(leftX - tileWidth / 2 + kPadding, 180.f);
  fitLabel(musicTitle, 2 * tileWidth, 40.f, false);
  _popupBg->addChild(musicTitle, 3);
  eng::RefPtr<eng::Label> musicText =
      makeLabel(kTextFont, LanguageManager::getInstance()->getStringForKey("MUSIC_CONTENT"));
  musicText->setName("MUSIC_CONTENT");
  musicText->setPosition(leftX - tileWidth / 2 + kPadding, 180.f - 44.f);
  fitLabel(musicText, 2 * tileWidth - kPadding, 70.f, true);
  _popupBg->addChild(musicText, 3);

  eng::RefPtr<eng::EventListenerTouchOneByOne> listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (eng::Node* row : _infoRows) {
    eng::RefPtr<eng::EventListenerTouchOneByOne> own = row == _infoRows.front() ? listener : listener->clone();
    own->onTouchBegan = [this, row](eng::Touch* touch, eng::Event*) {
      const eng::Size& size = row->getContentSize();
      if (!eng::Rect(0, 0, size.width, size.height).containsPoint(row->convertToNodeSpace(touch->getLocation())))
        return false;
      onInfoRowTouched(row->getTag());
      return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(own, row);
  }

  if (!_gameManager->getIsValidate()) {
    // The Android store line and its share button are shown only while valid.
    if (eng::Node* android = getInfoRow(kAndroidTag)) android->setVisible(false);
  }
}

eng::Node* LanguageChoose::getInfoRow(int tag) const {
  for (eng::Node* row : _infoRows)
    if (row->getTag() == tag) return row;
  return nullptr;
}

void LanguageChoose::onInfoRowTouched(int tag) {
  if (_closing) return;
  switch (tag) {
    case kCompanyTag: companyLink(); break;
    case kFanpageTag: fanpageLink(); break;
    case kIosTag: iosLink(); break;
    case kAndroidTag: androidLink(); break;
    default: break;
  }
}

void LanguageChoose::companyLink() {
  eng::log("share companyLink clicked");
  ParentalGate::open([] { GameManager::getInstance()->openFanpage(); });
}

void LanguageChoose::fanpageLink() {
  eng::log("share fanpageLink clicked");
  ParentalGate::open([] { GameManager::getInstance()->openFanpage(); });
}

void LanguageChoose::iosLink() {
  eng::log("share iosLink clicked");
  ParentalGate::open([] {
    GameManager* manager = GameManager::getInstance();
    manager->openAppOnOtherStore(manager->getOtherStoreAppId());
  });
}

void LanguageChoose::androidLink() {
  ParentalGate::open([] {
    GameManager* manager = GameManager::getInstance();
    manager->openAppOnStore(manager->getPackageId(), manager->getOtherStoreAppId());
  });
  eng::log("share androidLink clicked");
}

void LanguageChoose::shareLink(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::Ended || _closing) return;
  eng::log("share Link________ clicked");
  ParentalGate::open([] { GameManager::getInstance()->shareSocial(); });
}
