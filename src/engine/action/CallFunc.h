#pragma once
// Calls a function once, on the main thread, when reached. The function may
// capture the node the action runs on: the action ends with its node.

#include <functional>

#include "engine/action/ActionInstant.h"

namespace eng {

class CallFunc : public ActionInstant {
 public:
  static RefPtr<CallFunc> create(std::function<void()> function);
  void update(float t) override;

 protected:
  explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}
  CallFunc* cloneImpl() const override { return new CallFunc(_function); }

  std::function<void()> _function;
};

}  // namespace eng
