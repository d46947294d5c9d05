/*
 * Declares three actions that show, hide or flip a node. They hold no values of their own, so a
 * clone is simply a new object.
 */
#pragma once
// Instant changes of a node's visibility.

#include "engine/action/ActionInstant.h"

namespace eng {

class Show : public ActionInstant {
 public:
  static RefPtr<Show> create() { return RefPtr<Show>(new Show()); }
  void update(float t) override;

 protected:
  Show* cloneImpl() const override { return new Show(); }
};

class Hide : public ActionInstant {
 public:
  static RefPtr<Hide> create() { return RefPtr<Hide>(new Hide()); }
  void update(float t) override;

 protected:
  Hide* cloneImpl() const override { return new Hide(); }
};

// The result depends on the node's state when update runs, so running it twice restores the first
// state.
class ToggleVisibility : public ActionInstant {
 public:
  static RefPtr<ToggleVisibility> create() { return RefPtr<ToggleVisibility>(new ToggleVisibility()); }
  void update(float t) override;

 protected:
  ToggleVisibility* cloneImpl() const override { return new ToggleVisibility(); }
};

}  // namespace eng
