/*
 * Plays an ads SDK from scripts: a call on an ad is recorded, its answer is picked at once, and
 * the outcome, unless it hangs, is queued in the shared Core until deliver() runs it. Each ad
 * keeps its futures, listener and presentation in a state object that queued tasks also hold, so a
 * task can run after the ad is gone. A task that changes an ad tells the observer first, then the
 * listener, and then completes its future, if it has one. Calls check earlier results when they
 * are made, so a delivery has to come between an initialise and the calls that need it.
 */
#include "game/ads/sdk/ScriptedAdsSdk.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace sdk {

// Shared by the SDK object and its ads, so an ad still has a valid core after the SDK object is
// destroyed. Ad calls take the state's mutex and then this one; code that holds this mutex must
// not lock a state, or two threads could deadlock.
struct ScriptedAdsSdk::Core {
  mutable std::mutex mutex;
  ScriptedAdScript bannerScript;
  ScriptedAdScript interstitialScript;
  // Tasks run in the order they were queued. Refusals go through here as well, so they too arrive
  // only with a delivery.
  std::vector<std::function<void()>> due;
  std::vector<std::string> calls;
  AdRequest lastRequest;
  ScriptedAdsSdk::PresentationObserver observer;
  // Interstitials alive now, for closeInterstitial().
  std::vector<std::weak_ptr<struct ScriptedInterstitialState>> interstitials;

  // Ads call this before any check, so refused calls are listed too. Without a request,
  // lastRequest keeps the one from the previous load.
  void record(std::string call, const AdRequest* request = nullptr) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::move(call));
    if (request) lastRequest = *request;
  }
  void later(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex);
    due.push_back(std::move(task));
  }
  // Completes `promise` as `answer` says, when delivered; `onSuccess` runs
  // first, so that the state it sets is visible when the future completes.
  void answer(AdPromise promise, const ScriptedAnswer& answer, std::function<void()> onSuccess = {}) {
    switch (answer.outcome) {
      case ScriptedOutcome::Hang:
        // Nothing is queued, so pendingDeliveries() does not count a hanging call.
        return;
      case ScriptedOutcome::Fail:
        // The answer is captured by value: changing the script later does not alter a result that
        // is already queued.
        later([promise, answer]() mutable { promise.complete(answer.errorCode, answer.errorMessage); });
        return;
      case ScriptedOutcome::Succeed:
        later([promise, onSuccess]() mutable {
          if (onSuccess) onSuccess();
          promise.complete();
        });
        return;
    }
  }
  void notify(const AdPresentationChange& change) {
    ScriptedAdsSdk::PresentationObserver copy;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // The observer is copied and then called without the lock, so it may itself use the SDK, for
      // example calls(), which locks the same mutex.
      copy = observer;
    }
    if (copy) copy(change);
  }
  ScriptedAdScript scriptOf(bool banner) const {
    std::lock_guard<std::mutex> lock(mutex);
    return banner ? bannerScript : interstitialScript;
  }
  // Only the pointer to the message is captured, so the text must live until delivery; the callers
  // here pass string literals.
  void refuse(AdPromise promise, int error, const char* message) {
    later([promise, error, message]() mutable { promise.complete(error, message); });
  }
  // An ad is initialised once, with an ad unit; otherwise it answers as its
  // script says. `lastInitialize` keeps the future for the last-result call.
  AdFuture initializeOnce(AdFuture& lastInitialize, const std::string& adUnitId, bool banner) {
    AdPromise promise;
    // What counts is whether an earlier call left a future, not how it ended: after a failed or
    // still pending initialise, another one on the same ad is refused too. The caller holds the
    // state's mutex, which guards lastInitialize.
    if (lastInitialize.isValid()) {
      refuse(promise, kAdErrorAlreadyInitialized, "Already initialized");
    } else if (adUnitId.empty()) {
      refuse(promise, kAdErrorInvalidRequest, "No ad unit id");
    } else {
      answer(promise, scriptOf(banner).initialize);
    }
    lastInitialize = promise.future();
    return promise.future();
  }
  // A load needs a successful initialise; then it answers as the script
  // says. `lastLoad` keeps the future for the last-result call.
  AdFuture loadOnceInitialized(const AdFuture& initialize, AdFuture& lastLoad, bool banner,
                               std::function<void()> onSuccess = {}) {
    AdPromise promise;
    // Success is read now, not at delivery. A load made right after initialise() with no deliver()
    // in between is refused, even if both would run in the same batch.
    if (!initialize.succeeded())
      refuse(promise, kAdErrorUninitialized, "Not initialized");
    else
      answer(promise, scriptOf(banner).load, std::move(onSuccess));
    lastLoad = promise.future();
    return promise.future();
  }
};

namespace {

// The recorded text holds the enumerator's number, so reordering AdPosition changes what
// countCalls() has to be given.
std::string positionIndex(AdPosition position) { return std::to_string(static_cast<int>(position)); }

// Where a 320 x 50 banner would sit on a 1334 x 750 screen.
BoundingBox boxAt(AdPosition position) {
  constexpr int kScreenWidth = 1334, kScreenHeight = 750, kWidth = 320, kHeight = 50;
  // Starts as the top centre: x is (1334 - 320) / 2 = 507 and y is 0. The cases change only what
  // differs, with y growing downwards: Bottom gives (507, 700) and BottomRight gives (1014, 700).
  BoundingBox box{(kScreenWidth - kWidth) / 2, 0, kWidth, kHeight};
  switch (position) {
    case AdPosition::Top: break;
    case AdPosition::Bottom: box.y = kScreenHeight - kHeight; break;
    case AdPosition::TopLeft: box.x = 0; break;
    case AdPosition::TopRight: box.x = kScreenWidth - kWidth; break;
    case AdPosition::BottomLeft: box.x = 0; box.y = kScreenHeight - kHeight; break;
    case AdPosition::BottomRight: box.x = kScreenWidth - kWidth; box.y = kScreenHeight - kHeight; break;
  }
  return box;
}

}  // namespace

// State shared by an ad object and the deliveries queued for it; the
// deliveries may outlive the object, so the ad and its listener are
// looked at under the lock, and the ad is forgotten when it goes.
template <class Ad, class Listener>
struct ScriptedAdState {
  explicit ScriptedAdState(std::shared_ptr<ScriptedAdsSdk::Core> sdkCore) : core(std::move(sdkCore)) {}
  std::shared_ptr<ScriptedAdsSdk::Core> core;
  std::mutex mutex;
  Ad* owner = nullptr;  // nullptr once the ad is gone
  Listener* listener = nullptr;

  void setListener(Listener* newListener) {
    std::lock_guard<std::mutex> lock(mutex);
    listener = newListener;
  }
  // Called from the ad's destructor. Tasks still queued then find no owner and skip the listener.
  void forgetOwner() {
    std::lock_guard<std::mutex> lock(mutex);
    owner = nullptr;
  }
};

struct ScriptedBannerState : ScriptedAdState<BannerView, BannerViewListener> {
  using ScriptedAdState::ScriptedAdState;
  BannerPresentationState presentation = BannerPresentationState::Hidden;
  AdPosition position = AdPosition::Top;
  BoundingBox box;
  AdFuture initialize, load;

  // Takes the mutex itself, so callers must not hold it. The listener and view are copied under
  // the lock and called after it is released, because a listener that asks the view for its state
  // would otherwise deadlock.
  void setPresentation(BannerPresentationState state) {
    BannerViewListener* l = nullptr;
    BannerView* view = nullptr;
    AdPresentationChange change;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Setting the state it already has tells no one, so a second show() or hide() completes
      // without a notification.
      if (presentation == state) return;
      presentation = state;
      l = listener;
      view = owner;
      change = {true, static_cast<int>(state), position};
    }
    // The observer is told even when the view is gone; the listener needs both a view and a
    // registration.
    core->notify(change);
    if (l && view) l->onPresentationStateChanged(view, state);
  }
  // Unlike setPresentation(), this reports every move, also one to the position the banner already
  // has. The observer gets the unchanged presentation state with the new position.
  void moveTo(AdPosition newPosition, const BoundingBox& newBox) {
    BannerViewListener* l = nullptr;
    BannerView* view = nullptr;
    AdPresentationChange change;
    {
      std::lock_guard<std::mutex> lock(mutex);
      position = newPosition;
      box = newBox;
      l = listener;
      view = owner;
      change = {true, static_cast<int>(presentation), position};
    }
    core->notify(change);
    if (l && view) l->onBoundingBoxChanged(view, newBox);
  }
};

struct ScriptedInterstitialState : ScriptedAdState<InterstitialAd, InterstitialAdListener> {
  using ScriptedAdState::ScriptedAdState;
  InterstitialPresentationState presentation = InterstitialPresentationState::Hidden;
  AdFuture initialize, load, show;

  void setPresentation(InterstitialPresentationState state) {
    InterstitialAdListener* l = nullptr;
    InterstitialAd* ad = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (presentation == state) return;
      // A show that completes after the game has let go of its ad (it gave
      // up waiting) covers nothing: no one could close it any more.
      if (!owner && state == InterstitialPresentationState::CoveringUI) return;
      presentation = state;
      l = listener;
      ad = owner;
    }
    core->notify({false, static_cast<int>(state), AdPosition::Top});
    if (l && ad) l->onPresentationStateChanged(ad, state);
  }
};

namespace {

// Returns by value, so the field is copied while the lock is still held. The function passed in
// must not lock the same state again.
template <class State, class F>
auto underLock(State& state, F f) {
  std::lock_guard<std::mutex> lock(state.mutex);
  return f();
}

class ScriptedBannerView : public BannerView {
 public:
  explicit ScriptedBannerView(std::shared_ptr<ScriptedAdsSdk::Core> core)
      : _core(std::move(core)), _state(std::make_shared<ScriptedBannerState>(_core)) {
    // No lock is needed yet: no task or other thread can know this state before the constructor
    // has finished.
    _state->owner = this;
  }
  ~ScriptedBannerView() override { _state->forgetOwner(); }

  AdFuture initialize(AdParent, const std::string& adUnitId, AdSize size) override {
    _core->record("banner.initialize " + adUnitId + " " + std::to_string(size.width) + "x" +
                  std::to_string(size.height));
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _core->initializeOnce(_state->initialize, adUnitId, true);
  }
  AdFuture initializeLastResult() const override { return underLock(*_state, [&] { return _state->initialize; }); }

  AdFuture loadAd(const AdRequest& request) override {
    _core->record("banner.load", &request);
    std::lock_guard<std::mutex> lock(_state->mutex);
    // The task holds the state rather than this view, which may be destroyed before delivery.
    std::shared_ptr<ScriptedBannerState> state = _state;
    return _core->loadOnceInitialized(_state->initialize, _state->load, true, [state] {
      bool waitingForAd;
      {
        std::lock_guard<std::mutex> stateLock(state->mutex);
        // Covers a banner shown before its ad arrived: show() left it at VisibleWithoutAd, and
        // this load switches it to VisibleWithAd. A hidden banner stays hidden. The lock ends
        // before setPresentation(), which takes it again.
        waitingForAd = state->presentation == BannerPresentationState::VisibleWithoutAd;
      }
      if (waitingForAd) state->setPresentation(BannerPresentationState::VisibleWithAd);
    });
  }
  AdFuture loadAdLastResult() const override { return underLock(*_state, [&] { return _state->load; }); }

  AdFuture show() override {
    _core->record("banner.show");
    return afterward([](ScriptedBannerState& s) {
      bool hasAd;
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Read at delivery, so a load queued before this show in the same batch already counts. A
        // newer load still pending replaces the earlier result and gives VisibleWithoutAd until it
        // succeeds.
        hasAd = s.load.succeeded();
      }
      s.setPresentation(hasAd ? BannerPresentationState::VisibleWithAd : BannerPresentationState::VisibleWithoutAd);
    });
  }
  AdFuture hide() override {
    _core->record("banner.hide");
    return afterward([](ScriptedBannerState& s) { s.setPresentation(BannerPresentationState::Hidden); });
  }
  AdFuture moveTo(AdPosition position) override {
    _core->record("banner.moveTo " + positionIndex(position));
    return afterward([position](ScriptedBannerState& s) { s.moveTo(position, boxAt(position)); });
  }

  BannerPresentationState presentationState() const override {
    return underLock(*_state, [&] { return _state->presentation; });
  }
  BoundingBox boundingBox() const override { return underLock(*_state, [&] { return _state->box; }); }
  void setListener(BannerViewListener* listener) override { _state->setListener(listener); }

 private:
  // A call that needs an initialised view and always succeeds once delivered.
  AdFuture afterward(std::function<void(ScriptedBannerState&)> effect) {
    AdPromise promise;
    // Readiness is judged at the call: initialize(), show(), deliver() completes the show with
    // kAdErrorUninitialized, while a deliver() after a successful initialise lets it through.
    bool ready = underLock(*_state, [&] { return _state->initialize.succeeded(); });
    if (!ready) {
      _core->refuse(promise, kAdErrorUninitialized, "Not initialized");
      return promise.future();
    }
    std::shared_ptr<ScriptedBannerState> state = _state;
    _core->later([promise, state, effect]() mutable {
      // The effect comes before completion, so code that sees the future completed also finds the
      // new presentation or box.
      effect(*state);
      promise.complete();
    });
    return promise.future();
  }

  std::shared_ptr<ScriptedAdsSdk::Core> _core;
  std::shared_ptr<ScriptedBannerState> _state;
};

class ScriptedInterstitialAd : public InterstitialAd {
 public:
  explicit ScriptedInterstitialAd(std::shared_ptr<ScriptedAdsSdk::Core> core)
      : _core(std::move(core)), _state(std::make_shared<ScriptedInterstitialState>(_core)) {
    _state->owner = this;
    std::lock_guard<std::mutex> lock(_core->mutex);
    // Registered as a weak pointer so that the core does not keep the state alive, nor the state,
    // which holds the core, keep the core alive in a cycle.
    _core->interstitials.push_back(_state);
  }
  ~ScriptedInterstitialAd() override { _state->forgetOwner(); }

  AdFuture initialize(AdParent, const std::string& adUnitId) override {
    _core->record("interstitial.initialize " + adUnitId);
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _core->initializeOnce(_state->initialize, adUnitId, false);
  }
  AdFuture initializeLastResult() const override { return underLock(*_state, [&] { return _state->initialize; }); }

  AdFuture loadAd(const AdRequest& request) override {
    _core->record("interstitial.load", &request);
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _core->loadOnceInitialized(_state->initialize, _state->load, false);
  }
  AdFuture loadAdLastResult() const override { return underLock(*_state, [&] { return _state->load; }); }

  AdFuture show() override {
    _core->record("interstitial.show");
    AdPromise promise;
    std::lock_guard<std::mutex> lock(_state->mutex);
    if (!_state->load.succeeded()) {
      _core->refuse(promise, kAdErrorNotLoaded, "Not loaded");
    } else if (_state->show.isValid()) {
      _core->refuse(promise, kAdErrorAlreadyShown, "Already shown");
    } else {
      std::shared_ptr<ScriptedInterstitialState> state = _state;
      // With Succeed, delivery sets CoveringUI and then completes the future; with Fail, the
      // future gets the scripted code and message and the ad stays as it was.
      _core->answer(promise, _core->scriptOf(false).show,
                    [state] { state->setPresentation(InterstitialPresentationState::CoveringUI); });
    }
    _state->show = promise.future();
    return promise.future();
  }
  AdFuture showLastResult() const override { return underLock(*_state, [&] { return _state->show; }); }

  InterstitialPresentationState presentationState() const override {
    return underLock(*_state, [&] { return _state->presentation; });
  }
  void setListener(InterstitialAdListener* listener) override { _state->setListener(listener); }

 private:

  std::shared_ptr<ScriptedAdsSdk::Core> _core;
  std::shared_ptr<ScriptedInterstitialState> _state;
};

}  // namespace

ScriptedAdsSdk::ScriptedAdsSdk() : _core(std::make_shared<Core>()) {}
ScriptedAdsSdk::~ScriptedAdsSdk() {
  // Undelivered answers hold the ads' states, which hold the core: drop
  // them, or the core would keep itself alive.
  std::vector<std::function<void()>> undelivered;
  {
    std::lock_guard<std::mutex> lock(_core->mutex);
    // The tasks move to a local declared outside the lock's scope, so what they captured is
    // destroyed after the mutex is released.
    undelivered.swap(_core->due);
    _core->observer = nullptr;
  }
}

std::unique_ptr<BannerView> ScriptedAdsSdk::createBannerView() {
  return std::make_unique<ScriptedBannerView>(_core);
}

std::unique_ptr<InterstitialAd> ScriptedAdsSdk::createInterstitialAd() {
  return std::make_unique<ScriptedInterstitialAd>(_core);
}

void ScriptedAdsSdk::setPresentationObserver(PresentationObserver observer) {
  std::lock_guard<std::mutex> lock(_core->mutex);
  _core->observer = std::move(observer);
}

void ScriptedAdsSdk::setBannerScript(const ScriptedAdScript& script) {
  std::lock_guard<std::mutex> lock(_core->mutex);
  _core->bannerScript = script;
}

void ScriptedAdsSdk::setInterstitialScript(const ScriptedAdScript& script) {
  std::lock_guard<std::mutex> lock(_core->mutex);
  _core->interstitialScript = script;
}

size_t ScriptedAdsSdk::deliver() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(_core->mutex);
    // Swapping empties the queue before anything runs, and the tasks run without the lock so that
    // they can queue more. If two tasks are due and the first makes a listener start a load that
    // answers, this returns 2 and one delivery is left pending.
    tasks.swap(_core->due);
  }
  for (auto& task : tasks) task();
  return tasks.size();
}

size_t ScriptedAdsSdk::deliverOnOtherThread() {
  size_t delivered = 0;
  std::thread sdkThread([&] { delivered = deliver(); });
  // The join makes the count visible here, but it also blocks the caller: a listener that waits
  // for the calling thread would never return.
  sdkThread.join();
  return delivered;
}

size_t ScriptedAdsSdk::pendingDeliveries() const {
  std::lock_guard<std::mutex> lock(_core->mutex);
  return _core->due.size();
}

bool ScriptedAdsSdk::closeInterstitial() {
  // Owning pointers keep the states alive once the core's mutex is released. Their presentation is
  // checked only after that, to keep the lock order of the ad calls.
  std::vector<std::shared_ptr<ScriptedInterstitialState>> covering;
  {
    std::lock_guard<std::mutex> lock(_core->mutex);
    std::erase_if(_core->interstitials, [](const auto& weak) { return weak.expired(); });
    for (auto& weak : _core->interstitials)
      if (auto state = weak.lock()) covering.push_back(state);
  }
  bool closed = false;
  for (auto& state : covering) {
    bool isCovering;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      isCovering = state->presentation == InterstitialPresentationState::CoveringUI;
    }
    if (!isCovering) continue;
    // The ad still counts as covering until delivery, so a second call before then also returns
    // true; its task then finds the ad Hidden and tells no one.
    _core->later([state] { state->setPresentation(InterstitialPresentationState::Hidden); });
    closed = true;
  }
  return closed;
}

std::vector<std::string> ScriptedAdsSdk::calls() const {
  std::lock_guard<std::mutex> lock(_core->mutex);
  return _core->calls;
}

int ScriptedAdsSdk::countCalls(const std::string& call) const {
  std::lock_guard<std::mutex> lock(_core->mutex);
  // Compares the whole text: "banner.moveTo" without its index matches nothing.
  return static_cast<int>(std::count(_core->calls.begin(), _core->calls.end(), call));
}

void ScriptedAdsSdk::clearCalls() {
  std::lock_guard<std::mutex> lock(_core->mutex);
  // The last request is kept; only the list of calls is emptied.
  _core->calls.clear();
}

AdRequest ScriptedAdsSdk::lastRequest() const {
  std::lock_guard<std::mutex> lock(_core->mutex);
  return _core->lastRequest;
}

}  // namespace sdk
