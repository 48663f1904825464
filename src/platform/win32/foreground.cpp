#include "platform/win32/foreground.h"

#include <windows.h>

#include <map>
#include <utility>

#include "platform/ui.h"
#include "platform/unique_resource.h"

namespace bv::platform::win32 {
namespace {

using UniqueWinEventHook = UniqueHandle<HWINEVENTHOOK, ::UnhookWinEvent>;

// The event procedure has no user argument: each watch is found by its
// hook, in the slot of the thread that installed it, which is also the
// thread the events are delivered on.
thread_local std::map<HWINEVENTHOOK, std::function<void()>> tWatches;

void CALLBACK ForegroundChanged(HWINEVENTHOOK hook, DWORD event, HWND, LONG, LONG, DWORD, DWORD) {
  if (event != EVENT_SYSTEM_FOREGROUND && event != EVENT_OBJECT_FOCUS) return;
  auto it = tWatches.find(hook);
  if (it == tWatches.end()) return;
  // The handler may end this watch, or others: it runs from a copy.
  std::function<void()> changed = it->second;
  Raise(changed);
}

class Win32ForegroundWatch final : public ForegroundWatch {
 public:
  Win32ForegroundWatch(UniqueWinEventHook foreground, UniqueWinEventHook focus, const std::function<void()>& changed)
      : foreground_(std::move(foreground)), focus_(std::move(focus)) {
    tWatches[foreground_.get()] = changed;
    if (focus_) tWatches[focus_.get()] = changed;
  }
  ~Win32ForegroundWatch() override {
    tWatches.erase(foreground_.get());
    if (focus_) tWatches.erase(focus_.get());
  }
  Win32ForegroundWatch(const Win32ForegroundWatch&) = delete;
  Win32ForegroundWatch& operator=(const Win32ForegroundWatch&) = delete;

 private:
  UniqueWinEventHook foreground_, focus_;
};

UniqueWinEventHook HookEvent(DWORD event) {
  return UniqueWinEventHook(::SetWinEventHook(event, event, nullptr, ForegroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT));
}

std::u16string Text(const wchar_t* buffer, int length) {
  return length <= 0 ? std::u16string() : std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

WindowId Win32Foreground::Current() { return reinterpret_cast<WindowId>(::GetForegroundWindow()); }

// The title of another program's window is read from the system's copy,
// without a message to that window, so a hung program cannot stall us.
WindowFacts Win32Foreground::Facts(WindowId window) {
  HWND hwnd = reinterpret_cast<HWND>(window);
  WindowFacts facts;
  if (hwnd == nullptr || !::IsWindow(hwnd)) return facts;
  wchar_t buffer[256];
  facts.className = Text(buffer, ::GetClassNameW(hwnd, buffer, 256));
  facts.title = Text(buffer, ::GetWindowTextW(hwnd, buffer, 256));
  facts.topLevel = (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) == 0;
  return facts;
}

// Out of context, the events of every process and thread, our own windows
// included: coming to our own window leaves the game too. The keyboard
// focus's event comes with every change of the foreground as well; it is
// heard too because some systems (Wine) do not raise the foreground's own.
// A focus moving inside one window only makes the caller look again.
std::unique_ptr<ForegroundWatch> Win32Foreground::Watch(std::function<void()> changed) {
  UniqueWinEventHook foreground = HookEvent(EVENT_SYSTEM_FOREGROUND);
  if (!foreground) return nullptr;
  return std::make_unique<Win32ForegroundWatch>(std::move(foreground), HookEvent(EVENT_OBJECT_FOCUS), changed);
}

}  // namespace bv::platform::win32
