#pragma once
// Intrusive reference counting for engine objects (nodes, actions, textures).
// An object starts with a count of zero; the first RefPtr that takes it
// owns it. Plain pointers never own.

#include <cassert>
#include <cstddef>
#include <utility>

namespace eng {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++_referenceCount; }
  void release() {
    assert(_referenceCount > 0 && "release() of an object nobody owns");
    if (--_referenceCount == 0) delete this;
  }
  int getReferenceCount() const { return _referenceCount; }

 private:
  int _referenceCount = 0;
};

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : _ptr(p) { if (_ptr) _ptr->retain(); }
  RefPtr(const RefPtr& o) : RefPtr(o._ptr) {}
  RefPtr(RefPtr&& o) noexcept : _ptr(std::exchange(o._ptr, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& o) { return *this = o._ptr; }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) { reset(); _ptr = std::exchange(o._ptr, nullptr); }
    return *this;
  }
  template <class U>
  RefPtr& operator=(const RefPtr<U>& o) { return *this = o.get(); }
  RefPtr& operator=(T* p) {
    if (p) p->retain();
    T* old = std::exchange(_ptr, p);
    if (old) old->release();
    return *this;
  }

  void reset() {
    if (T* old = std::exchange(_ptr, nullptr)) old->release();
  }
  T* get() const { return _ptr; }
  T* operator->() const { return _ptr; }
  T& operator*() const { return *_ptr; }
  // Converts to the plain pointer, so `if (ptr)` and calls that only look
  // at the object read naturally. The plain pointer does not own. Only a
  // RefPtr that lives on converts: `Sprite* s = Sprite::create(...)` would
  // leave `s` pointing at a freed object at the end of the line, so a
  // temporary's conversion does not compile. Calls that keep the object
  // take `const RefPtr<T>&` and accept a fresh object as it is.
  operator T*() const& { return _ptr; }
  operator T*() && = delete;

 private:
  T* _ptr = nullptr;
};

// Creates a T and hands it to a RefPtr in one step.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace eng
