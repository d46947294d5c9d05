/*
 * A promise and its futures share one State, so a result stays readable after the promise is gone.
 * A callback either waits in the state's list for complete() or, if the result is already there,
 * runs straight from onCompletion().
 */
#include "game/ads/sdk/AdFuture.h"

#include <mutex>
#include <vector>

namespace sdk {

struct AdFuture::State {
  mutable std::mutex mutex;
  bool complete = false;
  int error = 0;
  std::string message;
  std::vector<Callback> callbacks;
};

FutureStatus AdFuture::status() const {
  if (!_state) return FutureStatus::Invalid;
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->complete ? FutureStatus::Complete : FutureStatus::Pending;
}

int AdFuture::error() const {
  if (!_state) return 0;
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->error;
}

std::string AdFuture::errorMessage() const {
  if (!_state) return {};
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->message;
}

void AdFuture::onCompletion(Callback callback) const {
  if (!_state || !callback) return;
  {
    // Test and push share one lock; otherwise complete() could empty the list in between and the
    // callback would never run.
    std::lock_guard<std::mutex> lock(_state->mutex);
    if (!_state->complete) {
      _state->callbacks.push_back(std::move(callback));
      return;
    }
  }
  callback(*this);
}

AdPromise::AdPromise() : _state(std::make_shared<AdFuture::State>()) {}

void AdPromise::complete(int error, std::string message) {
  std::vector<AdFuture::Callback> callbacks;
  {
    std::lock_guard<std::mutex> lock(_state->mutex);
    if (_state->complete) return;
    _state->complete = true;
    _state->error = error;
    _state->message = std::move(message);
    // Emptying the shared list also frees what the callbacks captured, which may include a copy of
    // this very future.
    callbacks.swap(_state->callbacks);
  }
  // Outside the lock: a callback may read this future again.
  AdFuture done(_state);
  for (auto& callback : callbacks) callback(done);
}

bool AdPromise::isComplete() const {
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->complete;
}

}  // namespace sdk
