#pragma once
// One move-only owner for every kind of handle: a window, a hook, a global
// memory block, an open clipboard, a COM pointer. Copying is impossible, so a
// handle is closed exactly once.

#include <type_traits>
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

  // For a call that hands the handle back through a pointer: closes the one
  // held now and lets the call write the new one in.
  Handle* put() {
    reset();
    return &handle_;
  }

  Traits& traits() { return traits_; }

 private:
  Handle handle_ = Traits::Invalid();
  Traits traits_{};
};

// Traits of a handle closed by one function: `invalid` is the handle value
// that owns nothing, or a function returning it where the value cannot be a
// template argument (INVALID_HANDLE_VALUE).
template <typename H, auto close, auto invalid = nullptr>
struct ClosedBy {
  using Handle = H;
  static Handle Invalid() {
    if constexpr (std::is_invocable_v<decltype(invalid)>) {
      return invalid();
    } else {
      return static_cast<Handle>(invalid);
    }
  }
  void Close(Handle h) const { close(h); }
};

// The usual owner, one line each: using UniqueBrush = UniqueHandle<HBRUSH, ::DeleteObject>;
template <typename H, auto close, auto invalid = nullptr>
using UniqueHandle = UniqueResource<ClosedBy<H, close, invalid>>;

}  // namespace bv
