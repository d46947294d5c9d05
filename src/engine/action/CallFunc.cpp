#include "engine/action/CallFunc.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
  return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
  // Whoever steps this action holds a reference to it, so the function
  // stays alive even when it stops its own action.
  if (_function) _function();
}

}  // namespace eng
