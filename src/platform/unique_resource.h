#pragma once
// One move-only owner for every kind of handle: a window, a hook, a global
// memory block, an open clipboard, a COM pointer. Copying is impossible, so a
// handle is closed exactly once.

#include <utility>

namespace bv {

// Traits supply: using Handle = ...; static Handle Invalid(); and a Close
// member (traits may carry state, e.g. the interface that owns the handle).
template <typename Traits>
class UniqueResource {
 public:
  using Handle = typename Traits::Handle;

  UniqueResource() = default;
  explicit UniqueResource(Handle h, Traits traits = Traits{}) : handle_(h), traits_(std::move(traits)) {}
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  UniqueResource(UniqueResource&& other) noexcept
      : handle_(other.release()), traits_(std::move(other.traits_)) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) {
      reset();
      traits_ = std::move(other.traits_);
      handle_ = other.release();
    }
    return *this;
  }
  ~UniqueResource() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }

  // Gives up ownership without closing (e.g. the clipboard took the block).
  Handle release() {
    Handle h = handle_;
    handle_ = Traits::Invalid();
    return h;
  }

  void reset(Handle h = Traits::Invalid()) {
    if (handle_ != Traits::Invalid()) traits_.Close(handle_);
    handle_ = h;
  }

  Traits& traits() { return traits_; }

 private:
  Handle handle_ = Traits::Invalid();
  Traits traits_{};
};

}  // namespace bv
