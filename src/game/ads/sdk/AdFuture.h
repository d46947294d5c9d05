#pragma once
// The result of an asynchronous call into the ads SDK layer. A future is
// invalid until a call has been made, pending while the SDK works, and
// complete afterwards, with an error code (0 for success) and a message.
//
// Futures are completed by the SDK on a thread of its own. Reading the
// status from any thread is safe; completion callbacks run on the thread
// that completes the future (or at once, on the caller's thread, when it
// is already complete), so a callback that touches the game must hand its
// work to the main thread.

#include <functional>
#include <memory>
#include <string>

namespace sdk {

enum class FutureStatus { Invalid, Pending, Complete };

class AdFuture {
 public:
  using Callback = std::function<void(const AdFuture&)>;

  // An invalid future: no call was made.
  AdFuture() = default;

  FutureStatus status() const;
  bool isComplete() const { return status() == FutureStatus::Complete; }
  bool isValid() const { return status() != FutureStatus::Invalid; }
  // 0 for success; meaningful once complete.
  int error() const;
  std::string errorMessage() const;
  // Complete without error.
  bool succeeded() const { return isComplete() && error() == 0; }
  bool failed() const { return isComplete() && error() != 0; }

  void onCompletion(Callback callback) const;

 private:
  friend class AdPromise;
  struct State;
  explicit AdFuture(std::shared_ptr<State> state) : _state(std::move(state)) {}
  std::shared_ptr<State> _state;
};

// The SDK's side of a future: made pending, completed once.
class AdPromise {
 public:
  AdPromise();
  AdFuture future() const { return AdFuture(_state); }
  // The first completion wins; later ones are ignored.
  void complete(int error = 0, std::string message = {});
  bool isComplete() const;

 private:
  std::shared_ptr<AdFuture::State> _state;
};

}  // namespace sdk
