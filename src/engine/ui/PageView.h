#pragma once
// Pages side by side, one view wide each, turned by a horizontal swipe or
// from code. The current page index is -1 until a page has been set or
// reached. A swipe that ends on another page reports a page-turn event.

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng::ui {

class PageView : public ScrollView {
 public:
  enum class EventType { TurningPage };
  using PageCallback = std::function<void(PageView* sender, EventType type)>;

  static RefPtr<PageView> create();
  PageView();

  // Each page becomes as big as the view; the view owns its pages.
  void addPage(const RefPtr<Node>& page);
  void insertPage(Node* page, size_t index);
  void removePageAtIndex(size_t index);
  void removeAllPages();
  // The pages still in the view (a page removed from its parent by other
  // code leaves the view).
  const std::vector<RefPtr<Node>>& getPages() const;
  Node* getPage(size_t index) const;
  size_t getPageCount() const { return getPages().size(); }

  // Shows the page at once.
  void setCurrentPageIndex(int index);
  // Slides to the page over the page-turn time (the index changes at once).
  void scrollToPage(int index);
  void scrollToPage(int index, float duration);
  int getCurrentPageIndex() const { return _currentPage; }

  // A swipe of more than this fraction of the view's width turns the page (default 0.15).
  void setTurnThreshold(float fraction) { _turnThreshold = fraction; }
  void setPageTurnDuration(float seconds) { _turnDuration = seconds; }

  void addEventListener(PageCallback callback) { _pageCallback = std::move(callback); }

 protected:
  void beginDrag(const Vec2& worldPoint) override;
  void endDrag(const Vec2& worldPoint) override;
  void onInnerSizeChanged() override;

 private:
  void layoutPages();
  float pageX(int index) const;

  void forgetDetachedPages() const;

  mutable std::vector<RefPtr<Node>> _pages;  // children of the inner container, in order
  int _currentPage = -1;
  float _turnThreshold = 0.15f;
  float _turnDuration = 0.3f;
  float _dragStartX = 0.f;
  bool _layingOut = false;
  PageCallback _pageCallback;
};

}  // namespace eng::ui
