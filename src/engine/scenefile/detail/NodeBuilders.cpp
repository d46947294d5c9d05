/*
 * Creates the node for each scene type and reads the keys that belong to that type.
 * findNodeBuilder maps a type name to one of these functions; the function reads into locals that
 * hold defaults, then passes them to the new object. A malformed key sets the shared error and
 * fails the document, while a missing picture, font or particle file is only reported and leaves
 * an empty place. List, page and document builders go back through the DocumentReader for the
 * nodes they contain.
 */
#include "engine/scenefile/detail/NodeBuilders.h"

#include <map>

#include "engine/render/Sprite.h"
#include "engine/scenefile/detail/DocumentReader.h"
#include "engine/scenefile/detail/ParticleNodeFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageApply.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/TextBMFont.h"

namespace eng {

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

// The shared "name" key reaches the node only after its builder returns, so reports made during
// building take it straight from the JSON.
std::string nameOf(JsonFields& fields) {
  std::string name;
  fields.read("name", name);
  return name;
}

// The frame of `image`, or nullptr after reporting it missing.
RefPtr<SpriteFrame> pictureOf(const ui::ImageReference& image, JsonFields& fields, DocumentReader& reader) {
  // An empty reference means no picture was asked for, so nothing is reported.
  if (image.empty()) return nullptr;
  RefPtr<SpriteFrame> frame = ui::resolveImage(image);
  if (!frame)
    reader.reportMissing(image.source == ui::ImageSource::SpriteFrame ? "sprite frame" : "picture", image.name,
                         nameOf(fields));
  return frame;
}

// Reports each missing picture of a widget once; the widget shows what exists.
ui::ImageReference checkedImage(const char* key, JsonFields& fields, DocumentReader& reader) {
  ui::ImageReference image;
  fields.read(key, image);
  // After an error nothing is looked up or reported. A picture that cannot be resolved becomes an
  // empty reference, so the widget is still built without it.
  if (fields.ok() && !image.empty() && !pictureOf(image, fields, reader).get()) return {};
  return image;
}

// A bad "size" needs no check here: the node is returned, but DocumentReader::buildNode sees the
// error and gives nullptr instead.
RefPtr<Node> buildNode(JsonFields& fields, DocumentReader&) {
  RefPtr<Node> node = Node::create();
  Size size;
  fields.read("size", size);
  node->setContentSize(size);
  return node;
}

RefPtr<Node> buildSprite(JsonFields& fields, DocumentReader& reader) {
  RefPtr<Sprite> sprite = Sprite::create();
  ui::ImageReference image;
  bool flipX = false, flipY = false;
  // This is an index into kBlends, so an absent key means "normal".
  int blend = 0;
  static const char* const kBlends[] = {"normal", "additive", nullptr};
  fields.read("image", image);
  fields.read("flipX", flipX);
  fields.read("flipY", flipY);
  fields.readChoice("blend", kBlends, blend);
  if (!fields.ok()) return nullptr;
  if (RefPtr<SpriteFrame> frame = pictureOf(image, fields, reader)) sprite->setSpriteFrame(frame);
  sprite->setFlippedX(flipX);
  sprite->setFlippedY(flipY);
  sprite->setBlendMode(blend == 1 ? BlendMode::Additive : BlendMode::Normal);
  // Only a default: applyNodeProperties starts from this anchor and replaces it when the document
  // has an "anchor" key.
  sprite->setAnchorPoint(kCentre);
  return sprite;
}

// Keys every widget shares.
void readWidgetState(JsonFields& fields, ui::Widget& widget) {
  // Starting from the widget's own state makes an absent or mistyped key write back the value it
  // already had. The error is left for the caller or the reader to notice.
  bool enabled = widget.isEnabled(), touchEnabled = widget.isTouchEnabled();
  fields.read("enabled", enabled);
  fields.read("touchEnabled", touchEnabled);
  widget.setEnabled(enabled);
  widget.setTouchEnabled(touchEnabled);
}

RefPtr<Node> buildImage(JsonFields& fields, DocumentReader& reader) {
  RefPtr<ui::ImageView> view = ui::ImageView::create();
  ui::ImageReference image = checkedImage("image", fields, reader);
  if (!fields.ok()) return nullptr;
  view->loadTexture(image);
  // The default is taken after the texture is loaded, so without a "size" key the view keeps the
  // size it has with its picture. Errors from here on are caught by DocumentReader::buildNode,
  // which drops the view.
  Size size = view->getContentSize();
  fields.read("size", size);
  view->setContentSize(size);
  readWidgetState(fields, *view);
  return view;
}

RefPtr<Node> buildButton(JsonFields& fields, DocumentReader& reader) {
  RefPtr<ui::Button> button = ui::Button::create();
  ui::ImageReference normal = checkedImage("normal", fields, reader);
  ui::ImageReference pressed = checkedImage("pressed", fields, reader);
  ui::ImageReference disabled = checkedImage("disabled", fields, reader);
  bool zoom = true;
  // The button's own zoom scale is the default, whereas zooming on press is on unless the document
  // turns it off.
  float zoomScale = button->getZoomScale();
  fields.read("zoomOnPress", zoom);
  fields.read("zoomScale", zoomScale);
  readWidgetState(fields, *button);
  if (!fields.ok()) return nullptr;
  button->loadTextureNormal(normal);
  button->loadTexturePressed(pressed);
  button->loadTextureDisabled(disabled);
  button->setZoomOnPress(zoom);
  button->setZoomScale(zoomScale);
  return button;
}

// Shared by check boxes and radio buttons. T must be a ui::Widget, for readWidgetState, and offer
// create, loadTextures and setSelected. Each picture is optional; one that is absent or missing is
// passed on as an empty reference.
template <class T>
RefPtr<Node> buildCheckButton(JsonFields& fields, DocumentReader& reader) {
  RefPtr<T> button = T::create();
  ui::CheckButtonPictures pictures;
  pictures.background = checkedImage("background", fields, reader);
  pictures.backgroundSelected = checkedImage("backgroundSelected", fields, reader);
  pictures.cross = checkedImage("cross", fields, reader);
  pictures.backgroundDisabled = checkedImage("backgroundDisabled", fields, reader);
  pictures.crossDisabled = checkedImage("crossDisabled", fields, reader);
  bool selected = false;
  fields.read("selected", selected);
  readWidgetState(fields, *button);
  if (!fields.ok()) return nullptr;
  button->loadTextures(pictures);
  button->setSelected(selected);
  return button;
}

// Keys of scroll, list and page views.
bool readScrollState(JsonFields& fields, DocumentReader& reader, ui::ScrollView& view, bool sizeRequired) {
  Size size;
  // The presence check is needed because read accepts an absent key silently and would leave the
  // default size in place.
  if (sizeRequired && !fields.has("size")) fields.fail("size", "is required for this type");
  fields.read("size", size);
  // Bounce, inertia and bar opacity fall back to the view's own settings, but clipping falls back
  // to true whatever the view had.
  bool bounce = view.isBounceEnabled(), inertia = view.isInertiaScrollEnabled(), clipping = true;
  uint8_t barOpacity = view.getScrollBarOpacity();
  fields.read("bounce", bounce);
  fields.read("inertia", inertia);
  fields.read("clipping", clipping);
  fields.readByte("scrollBarOpacity", barOpacity);
  ui::ImageReference background = checkedImage("background", fields, reader);
  readWidgetState(fields, view);
  // False is returned only with the error set, so a caller may return nullptr at once and still
  // keep the rule for builders.
  if (!fields.ok()) return false;
  view.setContentSize(size);
  view.setBounceEnabled(bounce);
  view.setInertiaScrollEnabled(inertia);
  view.setClippingEnabled(clipping);
  view.setScrollBarOpacity(barOpacity);
  if (!background.empty()) view.setBackGroundImage(background);
  return true;
}

RefPtr<Node> buildScrollView(JsonFields& fields, DocumentReader& reader) {
  RefPtr<ui::ScrollView> view = ui::ScrollView::create();
  static const char* const kDirections[] = {"vertical", "horizontal", "both", nullptr};
  int direction = 0;
  fields.readChoice("direction", kDirections, direction);
  if (!readScrollState(fields, reader, *view, true)) return nullptr;
  // The numbers follow the order of kDirections, so the two must be changed together.
  view->setDirection(direction == 0   ? ui::ScrollView::Direction::Vertical
                     : direction == 1 ? ui::ScrollView::Direction::Horizontal
                                      : ui::ScrollView::Direction::Both);
  // readScrollState has just set the view's size, which is the default here: a "size" of [300,
  // 200] without "innerSize" gives an inner container of 300 by 200. Reading this before that call
  // would pick up the size of a new view.
  Size inner = view->getContentSize();
  fields.read("innerSize", inner);
  if (!fields.ok()) return nullptr;
  view->setInnerContainerSize(inner);
  view->jumpToTop();
  return view;
}

// Builds the nodes of a list of item or page objects.
template <class Add>
bool buildList(JsonFields& fields, const char* key, DocumentReader& reader, Add add) {
  const rapidjson::Value* list = fields.array(key);
  // An absent key counts as an empty list and succeeds; a mistyped one has set the error and
  // fails.
  if (!list) return fields.ok();
  for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
    // Going through the reader lets an item be of any known type, have children of its own and
    // count towards the depth limit. The third item of a list at the root is named "root.items[2]"
    // in messages.
    RefPtr<Node> node = reader.buildNode((*list)[i], fields.where() + "." + key + "[" + std::to_string(i) + "]");
    if (!node) return false;
    // `node` gives up its reference at the end of this pass, so the container that `add` fills
    // must hold its own.
    add(node.get());
  }
  return true;
}

RefPtr<Node> buildListView(JsonFields& fields, DocumentReader& reader) {
  RefPtr<ui::ListView> list = ui::ListView::create();
  static const char* const kDirections[] = {"vertical", "horizontal", nullptr};
  int direction = 0;
  float margin = 0.f;
  fields.readChoice("direction", kDirections, direction);
  fields.read("itemsMargin", margin);
  if (!readScrollState(fields, reader, *list, true)) return nullptr;
  list->setDirection(direction == 0 ? ui::ScrollView::Direction::Vertical : ui::ScrollView::Direction::Horizontal);
  list->setItemsMargin(margin);
  if (!buildList(fields, "items", reader, [&](Node* item) { list->pushBackCustomItem(item); })) return nullptr;
  // The jump comes last, once the items that make up the content are in the list.
  list->jumpToTop();
  return list;
}

RefPtr<Node> buildPageView(JsonFields& fields, DocumentReader& reader) {
  RefPtr<ui::PageView> pages = ui::PageView::create();
  if (!readScrollState(fields, reader, *pages, true)) return nullptr;
  if (!buildList(fields, "pages", reader, [&](Node* page) { pages->addPage(page); })) return nullptr;
  return pages;
}

RefPtr<Node> buildLoadingBar(JsonFields& fields, DocumentReader& reader) {
  RefPtr<ui::LoadingBar> bar = ui::LoadingBar::create();
  static const char* const kDirections[] = {"leftToRight", "rightToLeft", nullptr};
  int direction = 0;
  // A bar without a "percent" key is full.
  float percent = 100.f;
  ui::ImageReference image = checkedImage("image", fields, reader);
  fields.readChoice("direction", kDirections, direction);
  fields.read("percent", percent);
  if (!fields.ok()) return nullptr;
  bar->loadTexture(image);
  bar->setDirection(direction == 0 ? ui::LoadingBar::Direction::LeftToRight : ui::LoadingBar::Direction::RightToLeft);
  bar->setPercent(percent);
  return bar;
}

RefPtr<Node> buildText(JsonFields& fields, DocumentReader& reader) {
  std::string font, text;
  fields.read("font", font);
  fields.read("text", text);
  if (!fields.ok()) return nullptr;
  RefPtr<ui::TextBMFont> label = ui::TextBMFont::create(text, font);
  // A label whose font did not load is still returned, and an empty font name is not reported.
  if (!font.empty() && !label->hasFont()) reader.reportMissing("font", font, nameOf(fields));
  return label;
}

RefPtr<Node> buildParticle(JsonFields& fields, DocumentReader& reader) {
  std::string file;
  fields.read("file", file);
  // This covers an absent and an empty name. A mistyped "file" also leaves the string empty, but
  // fail keeps the earlier, more exact message.
  if (file.empty()) fields.fail("file", "must name a particle plist");
  if (!fields.ok()) return nullptr;
  if (RefPtr<Node> particle = createParticleNode(file)) return particle;
  reader.reportMissing("particle system", file, nameOf(fields));
  // The empty node stands in for the effect, so the shared properties and children in the document
  // still have a node to go on.
  return Node::create();
}

RefPtr<Node> buildDocument(JsonFields& fields, DocumentReader& reader) {
  std::string file;
  fields.read("file", file);
  if (!fields.ok()) return nullptr;
  if (file.empty()) {
    fields.fail("file", "must name a scene document");
    return nullptr;
  }
  // The nested root itself becomes this node. Keys beside "file", such as "position", are then
  // applied over the values the nested document gave its root, and "children" here are added to
  // those it already has.
  return reader.readNestedDocument(file, fields.where());
}

}  // namespace

NodeBuilder findNodeBuilder(const std::string& type) {
  // The table is built on the first call, and names must match exactly, including case. A new type
  // needs an entry here and a function with the NodeBuilder signature.
  static const std::map<std::string, NodeBuilder> kBuilders = {
      {"node", buildNode},
      {"sprite", buildSprite},
      {"image", buildImage},
      {"button", buildButton},
      {"checkBox", buildCheckButton<ui::CheckBox>},
      {"radioButton", buildCheckButton<ui::RadioButton>},
      {"pageView", buildPageView},
      {"listView", buildListView},
      {"scrollView", buildScrollView},
      {"loadingBar", buildLoadingBar},
      {"textBMFont", buildText},
      {"particle", buildParticle},
      {"document", buildDocument},
  };
  auto it = kBuilders.find(type);
  return it == kBuilders.end() ? nullptr : it->second;
}

}  // namespace eng
