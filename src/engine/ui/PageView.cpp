/*
 * Lines pages up in the inner container of a ScrollView, one view width each. Page i sits at x = i
 * * width, so showing it means moving the container to -i * width. Before the page list is used it
 * is pruned of pages whose parent is no longer the container, and a change to the list ends in
 * layoutPages(). A released drag picks the same or a neighbouring page, slides to it and then
 * reports the turn.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

RefPtr<PageView> PageView::create() { return RefPtr<PageView>(new PageView()); }

PageView::PageView() {
  setDirection(Direction::Horizontal);
  setInertiaScrollEnabled(false);
  setBounceEnabled(true);
  setScrollBarEnabled(false);
}

void PageView::addPage(const RefPtr<Node>& page) { insertPage(page, _pages.size()); }

void PageView::insertPage(Node* page, size_t index) {
  if (!page || page->getParent()) return;
  addChild(page);
  // Pruning comes before the insertion so that `index` counts just the pages still present.
  forgetDetachedPages();
  _pages.insert(_pages.begin() + std::ptrdiff_t(std::min(index, _pages.size())), RefPtr<Node>(page));
  layoutPages();
}

void PageView::forgetDetachedPages() const {
  Node* inner = getInnerContainer();
  std::erase_if(_pages, [inner](const RefPtr<Node>& page) { return page->getParent() != inner; });
}

const std::vector<RefPtr<Node>>& PageView::getPages() const {
  forgetDetachedPages();
  return _pages;
}

Node* PageView::getPage(size_t index) const {
  forgetDetachedPages();
  return index < _pages.size() ? _pages[index].get() : nullptr;
}

void PageView::removePageAtIndex(size_t index) {
  forgetDetachedPages();
  if (index >= _pages.size()) return;
  RefPtr<Node> page = _pages[index];
  _pages.erase(_pages.begin() + std::ptrdiff_t(index));
  getInnerContainer()->removeChild(page);
  // With pages 0..2 and page 2 current, removing any one of them makes 1 current; removing the
  // only page gives -1.
  if (_currentPage >= int(_pages.size())) _currentPage = int(_pages.size()) - 1;
  layoutPages();
}

void PageView::removeAllPages() {
  _pages.clear();
  getInnerContainer()->removeAllChildren();
  _currentPage = -1;
  layoutPages();
}

void PageView::onInnerSizeChanged() {
  // layoutPages() resizes the container itself, which calls back here; the flag stops that
  // recursion.
  if (!_layingOut) layoutPages();
}

// An index of -1 counts as page 0.
float PageView::pageX(int index) const { return -getContentSize().width * float(std::max(index, 0)); }

void PageView::layoutPages() {
  if (_layingOut) return;
  forgetDetachedPages();
  _layingOut = true;
  const Size& view = getContentSize();
  for (size_t i = 0; i < _pages.size(); ++i) {
    Node* page = _pages[i].get();
    page->setContentSize(view);
    Vec2 anchor = page->getAnchorPointInPoints();
    if (page->isIgnoreAnchorPointForPosition()) anchor = {};
    page->setPosition(Vec2{view.width * float(i), 0.f} + anchor);
  }
  // Resizing shifts and clamps the container, so its position has to be set after this call.
  setInnerContainerSize({view.width * float(std::max<size_t>(_pages.size(), 1)), view.height});
  setInnerContainerPosition({pageX(_currentPage), 0.f});
  _layingOut = false;
}

void PageView::setCurrentPageIndex(int index) {
  forgetDetachedPages();
  if (_pages.empty()) return;
  _currentPage = std::clamp(index, 0, int(_pages.size()) - 1);
  stopAutoScroll();
  setInnerContainerPosition({pageX(_currentPage), 0.f});
}

void PageView::scrollToPage(int index) { scrollToPage(index, _turnDuration); }

void PageView::scrollToPage(int index, float duration) {
  forgetDetachedPages();
  if (_pages.empty()) return;
  _currentPage = std::clamp(index, 0, int(_pages.size()) - 1);
  scrollToInnerPosition({pageX(_currentPage), 0.f}, duration);
}

void PageView::beginDrag(const Vec2& worldPoint) {
  ScrollView::beginDrag(worldPoint);
  _dragStartX = getInnerContainerPosition().x;
}

void PageView::endDrag(const Vec2& worldPoint) {
  if (!isDragging()) return;
  dragTo(worldPoint);
  ScrollView::endDrag(worldPoint);  // ends the drag; a bounce back may start
  forgetDetachedPages();
  if (_pages.empty()) return;
  // Far enough from where the drag started turns one page.
  int from = std::max(_currentPage, 0);
  // With a width of 400 and a threshold of 0.15 the limit is 60: a move of 70 to the left picks
  // the next page, one of 50 slides back.
  float moved = getInnerContainerPosition().x - _dragStartX;
  float width = std::max(getContentSize().width, 1.f);
  int target = from;
  if (moved < -width * _turnThreshold) target = from + 1;
  else if (moved > width * _turnThreshold) target = from - 1;
  target = std::clamp(target, 0, int(_pages.size()) - 1);
  // scrollToPage() overwrites _currentPage, so the old index is saved for the comparison.
  int before = _currentPage;
  scrollToPage(target);
  if (target != before && _pageCallback) _pageCallback(this, EventType::TurningPage);
}

}  // namespace eng::ui
