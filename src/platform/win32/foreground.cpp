#include "platform/win32/foreground.h"

#include <windows.h>

#include <map>
#include <optional>
#include <utility>

#include "platform/ui.h"
#include "platform/unique_resource.h"
#include "platform/win32/handles.h"
#include "platform/win32/window_hook.h"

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

constexpr UINT_PTR kSettleTimer = 1;
constexpr UINT kSettleMilliseconds = 25;
// Ten seconds at most, and only after a switch: on a loaded machine the
// window manager took seconds to hand the focus on.
constexpr int kSettleLooks = 400;

// Between two windows the foreground may be nobody's, or the desktop's (Wine
// hands it there when our window loses the X focus, before the next program
// takes it).
bool BetweenWindows() {
  HWND front = ::GetForegroundWindow();
  return front == nullptr || front == ::GetDesktopWindow();
}

// A hidden top-level window hears WM_ACTIVATEAPP whenever this thread's
// windows lose or regain the foreground; message-only windows do not. A
// switch away from us that leaves the foreground between windows is looked
// at again shortly, until a window has it: the program that takes it next
// may be one the system raises no event for.
class ActivationWatch final : public WindowListener {
 public:
  explicit ActivationWatch(std::function<void()> changed)
      : changed_(std::move(changed)),
        window_(::CreateWindowExW(WS_EX_TOOLWINDOW, L"#32770", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr)) {
    if (window_) hook_.emplace(window_.get(), *this);
  }
  ActivationWatch(const ActivationWatch&) = delete;
  ActivationWatch& operator=(const ActivationWatch&) = delete;

 private:
  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    if (message == WM_ACTIVATEAPP) {
      looksLeft_ = kSettleLooks;
      if (BetweenWindows()) ::SetTimer(window, kSettleTimer, kSettleMilliseconds, nullptr);
      Tell();
      return 0;
    }
    if (message == WM_TIMER && wp == kSettleTimer) {
      const bool settled = !BetweenWindows();
      if (settled || --looksLeft_ <= 0) ::KillTimer(window, kSettleTimer);
      if (settled) Tell();
      return 0;
    }
    return hook.PassOn(window, message, wp, lp);
  }

  // Last in each message: the handler may end this watch. It runs from a copy.
  void Tell() {
    std::function<void()> keep = changed_;
    Raise(keep);
  }

  std::function<void()> changed_;
  int looksLeft_ = 0;
  // Declared in this order so that the hook is undone before the window goes.
  UniqueWindow window_;
  std::optional<WindowHook> hook_;
};

class Win32ForegroundWatch final : public ForegroundWatch {
 public:
  Win32ForegroundWatch(UniqueWinEventHook foreground, UniqueWinEventHook focus, const std::function<void()>& changed)
      : foreground_(std::move(foreground)), focus_(std::move(focus)), activation_(changed) {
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
  ActivationWatch activation_;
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
// A focus moving inside one window only makes the caller look again. Wine
// raises neither for a switch between other programs' windows (a thread
// whose focus was empty gets it without an event); there the activation
// messages of our own thread's windows still tell of every switch away from
// or back to us, and a hotkey press tells the rest.
std::unique_ptr<ForegroundWatch> Win32Foreground::Watch(std::function<void()> changed) {
  UniqueWinEventHook foreground = HookEvent(EVENT_SYSTEM_FOREGROUND);
  if (!foreground) return nullptr;
  return std::make_unique<Win32ForegroundWatch>(std::move(foreground), HookEvent(EVENT_OBJECT_FOCUS), changed);
}

SwitchNotes Win32Foreground::Notes() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr ? SwitchNotes::Some
                                                                                    : SwitchNotes::Every;
}

}  // namespace bv::platform::win32
