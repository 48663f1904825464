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
  if (event != EVENT_SYSTEM_FOREGROUND) return;
  auto it = tWatches.find(hook);
  if (it == tWatches.end()) return;
  // The handler may end this watch, or others: it runs from a copy.
  std::function<void()> changed = it->second;
  Raise(changed);
}

class Win32ForegroundWatch final : public ForegroundWatch {
 public:
  Win32ForegroundWatch(UniqueWinEventHook hook, std::function<void()> changed) : hook_(std::move(hook)) {
    tWatches[hook_.get()] = std::move(changed);
  }
  ~Win32ForegroundWatch() override { tWatches.erase(hook_.get()); }
  Win32ForegroundWatch(const Win32ForegroundWatch&) = delete;
  Win32ForegroundWatch& operator=(const Win32ForegroundWatch&) = delete;

 private:
  UniqueWinEventHook hook_;
};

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
// included: coming to our own window leaves the game too.
std::unique_ptr<ForegroundWatch> Win32Foreground::Watch(std::function<void()> changed) {
  UniqueWinEventHook hook(::SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                            ForegroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT));
  if (!hook) return nullptr;
  return std::make_unique<Win32ForegroundWatch>(std::move(hook), std::move(changed));
}

}  // namespace bv::platform::win32
