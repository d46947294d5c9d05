/*
 * Keeps an ordered list of nodes in the scroll view's inner container and places them edge to edge
 * in a column or row. Inserting or removing an item, or changing the margin or the inner size,
 * runs doLayout(), which sizes the container first and then positions the items. Entries whose
 * parent is no longer the inner container are dropped before the list is read, so an index counts
 * only the items that remain.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace eng::ui {

RefPtr<ListView> ListView::create() { return RefPtr<ListView>(new ListView()); }

ListView::ListView() { setDirection(Direction::Vertical); }

void ListView::pushBackCustomItem(const RefPtr<Node>& item) { insertCustomItem(item, _items.size()); }

void ListView::insertCustomItem(const RefPtr<Node>& item, size_t index) {
  // A node that already has a parent is refused, so no item can be listed twice or taken from
  // another parent.
  if (!item || item->getParent()) return;
  addChild(item);
  // Dropping detached entries first makes the clamp below work on the real count; an index past
  // the end appends.
  forgetDetachedItems();
  _items.insert(_items.begin() + std::ptrdiff_t(std::min(index, _items.size())), RefPtr<Node>(item));
  doLayout();
}

void ListView::removeItem(size_t index) {
  forgetDetachedItems();
  if (index >= _items.size()) return;
  // This reference keeps the node alive after the list lets go of it, until removeChild() is done.
  RefPtr<Node> item = _items[index];
  _items.erase(_items.begin() + std::ptrdiff_t(index));
  getInnerContainer()->removeChild(item);
  doLayout();
}

void ListView::forgetDetachedItems() const {
  Node* inner = getInnerContainer();
  // The list's own reference keeps a removed node valid, so its parent can still be asked for
  // here.
  std::erase_if(_items, [inner](const RefPtr<Node>& item) { return item->getParent() != inner; });
}

const std::vector<RefPtr<Node>>& ListView::getItems() const {
  forgetDetachedItems();
  return _items;
}

void ListView::removeAllItems() {
  _items.clear();
  getInnerContainer()->removeAllChildren();
  doLayout();
}

Node* ListView::getItem(size_t index) const {
  forgetDetachedItems();
  return index < _items.size() ? _items[index].get() : nullptr;
}

int ListView::getIndex(const Node* item) const {
  forgetDetachedItems();
  auto it = std::find_if(_items.begin(), _items.end(), [item](const RefPtr<Node>& i) { return i.get() == item; });
  return it == _items.end() ? -1 : int(it - _items.begin());
}

void ListView::setItemsMargin(float margin) {
  _itemsMargin = margin;
  doLayout();
}

void ListView::onInnerSizeChanged() {
  // Keeps a size change made by doLayout() itself from starting another layout.
  if (_layingOut) return;
  doLayout();
}

void ListView::doLayout() {
  if (_layingOut) return;
  forgetDetachedItems();
  _layingOut = true;
  const bool vertical = getDirection() != Direction::Horizontal;
  const Size& view = getContentSize();
  float along = 0.f, across = vertical ? view.width : view.height;
  for (size_t i = 0; i < _items.size(); ++i) {
    Size size = _items[i]->getBoundingBox().size;
    // The margin counts only between items: three items of 40 with a margin of 10 make 140.
    along += (vertical ? size.height : size.width) + (i > 0 ? _itemsMargin : 0.f);
    across = std::max(across, vertical ? size.width : size.height);
  }
  Size inner = vertical ? Size{across, along} : Size{along, across};
  if (!_items.empty()) setInnerContainerSize(inner);
  // The size is read back because placing starts from the container's actual edges, and an empty
  // list has not set it.
  inner = getInnerContainerSize();

  // Each item's box goes edge to edge along the list, centred across it.
  float cursor = vertical ? inner.height : 0.f;
  // A column starts at the top and moves down, as y grows upwards: with height 140, items of 40
  // and margin 10, the box corners land at 100, 50 and 0.
  for (const RefPtr<Node>& item : _items) {
    Rect box = item->getBoundingBox();
    // Adding this offset back to the wanted corner places the box correctly whatever the item's
    // anchor.
    Vec2 offset = item->getPosition() - box.origin;  // from the box corner to the position
    Vec2 corner;
    if (vertical) {
      cursor -= box.size.height;
      corner = {(inner.width - box.size.width) * 0.5f, cursor};
      cursor -= _itemsMargin;
    } else {
      corner = {cursor, (inner.height - box.size.height) * 0.5f};
      cursor += box.size.width + _itemsMargin;
    }
    item->setPosition(corner + offset);
  }
  _layingOut = false;
}

void ListView::scrollToItem(size_t index, const Vec2& viewRatio, const Vec2& itemAnchor, float duration) {
  Node* item = getItem(index);
  if (!item) return;
  Rect box = item->getBoundingBox();
  Vec2 itemPoint{box.getMinX() + box.size.width * itemAnchor.x, box.getMinY() + box.size.height * itemAnchor.y};
  const Size& view = getContentSize();
  Vec2 viewPoint{view.width * viewRatio.x, view.height * viewRatio.y};
  // The difference is the container position at which both points meet: a view point at y 300 and
  // an item point at y 120 ask for y 180.
  scrollToInnerPosition(viewPoint - itemPoint, duration);
}

}  // namespace eng::ui
