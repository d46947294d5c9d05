#pragma once
// Runs actions together; it lasts as long as the longest. Shorter ones are
// finished (update(1)) as soon as their own time is up.

#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace eng {

class Spawn : public ActionInterval {
 public:
  // Null entries are skipped with a log line.
  static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
  static RefPtr<Spawn> create(const std::vector<FiniteTimeAction*>& actions);
  static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
  Spawn* cloneImpl() const override;

  std::vector<RefPtr<FiniteTimeAction>> _actions;
  std::vector<bool> _finished;
};

}  // namespace eng
