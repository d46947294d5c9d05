#pragma once
// A scroll view whose items are laid out in a column (from the top) or a
// row (from the left) with a margin between them. The inner container is
// sized to the items each time they change; a size set afterwards with
// setInnerContainerSize() stays until the items change again.

#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng::ui {

class ListView : public ScrollView {
 public:
  static RefPtr<ListView> create();
  ListView();

  // Items are any nodes; the list owns them (they are children of its inner container).
  void pushBackCustomItem(const RefPtr<Node>& item);
  void insertCustomItem(const RefPtr<Node>& item, size_t index);
  void removeItem(size_t index);
  void removeAllItems();
  // The items still in the list (an item removed from its parent by other
  // code leaves the list).
  const std::vector<RefPtr<Node>>& getItems() const;
  Node* getItem(size_t index) const;
  // -1 when `item` is not an item of this list.
  int getIndex(const Node* item) const;

  void setItemsMargin(float margin);
  float getItemsMargin() const { return _itemsMargin; }

  // Lays the items out again (after an item changed its size).
  void doLayout();

  // Scrolls so that the point `itemAnchor` of the item (0..1 of its size)
  // lands on the point `viewRatio` of the view (0..1 of its size), as far
  // as the ends allow, over `duration` seconds.
  void scrollToItem(size_t index, const Vec2& viewRatio, const Vec2& itemAnchor, float duration);
  void jumpToItem(size_t index, const Vec2& viewRatio, const Vec2& itemAnchor) {
    scrollToItem(index, viewRatio, itemAnchor, 0.f);
  }

 protected:
  void onInnerSizeChanged() override;

 private:
  void forgetDetachedItems() const;

  // Children of the inner container, in list order; held so that an item
  // removed elsewhere is noticed rather than left dangling.
  mutable std::vector<RefPtr<Node>> _items;
  float _itemsMargin = 0.f;
  bool _layingOut = false;
};

}  // namespace eng::ui
