#pragma once
// Runs actions one after the other. Time is exact across frame boundaries:
// when a step ends inside a frame, the rest of that frame goes to the next
// step, and a long frame may finish several steps (instant ones included)
// in order. Each step takes its start values when it is reached.

#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace eng {

class Sequence : public ActionInterval {
 public:
  // Null entries are skipped with a log line.
  static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
  static RefPtr<Sequence> create(const std::vector<FiniteTimeAction*>& actions);
  static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
  Sequence* cloneImpl() const override;

  struct Step {
    RefPtr<FiniteTimeAction> action;
    double end;  // from the sequence's start
  };
  std::vector<Step> _steps;
  size_t _current = 0;  // the step running now or next
  bool _currentStarted = false;
};

}  // namespace eng
