#include "platform/win32/foreground.h"

#include <windows.h>

#include <map>
#include <utility>

#include "platform/ui.h"
#include "platform/unique_resource.h"
#include "platform/win32/handles.h"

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

constexpr wchar_t kActivationClass[] = L"BrelvoxActivationWatch";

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

void Tell(HWND window) {
  if (auto* changed = reinterpret_cast<std::function<void()>*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
    std::function<void()> keep = *changed;
    Raise(keep);
  }
}

// A hidden top-level window hears WM_ACTIVATEAPP whenever this thread's
// windows lose or regain the foreground; message-only windows do not. A
// switch away from us that leaves the foreground between windows is looked
// at again shortly, until a window has it: the program that takes it next
// may be one the system raises no event for.
LRESULT CALLBACK ActivationProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_ACTIVATEAPP) {
    Tell(window);
    ::SetPropW(window, L"BvSettleLooks", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kSettleLooks)));
    if (BetweenWindows()) ::SetTimer(window, kSettleTimer, kSettleMilliseconds, nullptr);
    return 0;
  }
  if (message == WM_TIMER && wp == kSettleTimer) {
    auto looks = static_cast<int>(reinterpret_cast<INT_PTR>(::GetPropW(window, L"BvSettleLooks"))) - 1;
    ::SetPropW(window, L"BvSettleLooks", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(looks)));
    if (!BetweenWindows() || looks <= 0) ::KillTimer(window, kSettleTimer);
    if (!BetweenWindows()) Tell(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    ::KillTimer(window, kSettleTimer);
    ::RemovePropW(window, L"BvSettleLooks");
  }
  return ::DefWindowProcW(window, message, wp, lp);
}

UniqueWindow CreateActivationWindow(std::function<void()>* changed) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ActivationProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kActivationClass;
  ::RegisterClassW(&wc);  // fails harmlessly once registered
  UniqueWindow window(::CreateWindowExW(WS_EX_TOOLWINDOW, kActivationClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                        nullptr, wc.hInstance, nullptr));
  if (window) ::SetWindowLongPtrW(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(changed));
  return window;
}

class Win32ForegroundWatch final : public ForegroundWatch {
 public:
  Win32ForegroundWatch(UniqueWinEventHook foreground, UniqueWinEventHook focus, const std::function<void()>& changed)
      : changed_(changed), foreground_(std::move(foreground)), focus_(std::move(focus)),
        activation_(CreateActivationWindow(&changed_)) {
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
  std::function<void()> changed_;  // outlives the window that calls it
  UniqueWinEventHook foreground_, focus_;
  UniqueWindow activation_;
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

}  // namespace bv::platform::win32
