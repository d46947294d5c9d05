#pragma once
// The process's one SDK of a kind (ads, analytics): made by its default
// maker on first use unless a test or a headless run has put another in
// its place. Safe to reach from any thread.

#include <memory>
#include <mutex>

namespace sdk {

template <class Sdk>
class SdkSlot {
 public:
  using Maker = std::shared_ptr<Sdk> (*)();
  explicit SdkSlot(Maker makeDefault) : _makeDefault(makeDefault) {}

  std::shared_ptr<Sdk> get() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_sdk) _sdk = _makeDefault();
    return _sdk;
  }
  // nullptr brings the default back at the next get().
  void set(std::shared_ptr<Sdk> sdk) {
    std::lock_guard<std::mutex> lock(_mutex);
    _sdk = std::move(sdk);
  }

 private:
  std::mutex _mutex;
  Maker _makeDefault;
  std::shared_ptr<Sdk> _sdk;
};

}  // namespace sdk
