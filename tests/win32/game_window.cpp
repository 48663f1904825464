#include "win32/game_window.h"

#include <utility>

namespace bv::test {
namespace {

constexpr wchar_t kClassName[] = L"BrelvoxTestGame";

LRESULT CALLBACK GameProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* game = reinterpret_cast<GameWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && game != nullptr) {
    game->OnKey(wp);
    return 0;
  }
  return ::DefWindowProcW(window, message, wp, lp);
}

bool Down(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// What Ctrl+V pastes: the clipboard's CF_TEXT bytes.
std::string ClipboardText(HWND window, const std::function<void()>& beforeClosing) {
  std::string text;
  for (int attempt = 0; attempt < 50 && !::OpenClipboard(window); ++attempt) ::Sleep(10);
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) text = bytes;
    ::GlobalUnlock(data);
  }
  if (beforeClosing) beforeClosing();
  ::CloseClipboard();
  return text;
}

}  // namespace

GameWindow::GameWindow()
    : thread_(WindowThread::Steps{[this] { Make(); }, nullptr, [this] {
                                    ::DestroyWindow(window_);
                                    ::UnregisterClassW(kClassName, ::GetModuleHandleW(nullptr));
                                  }}) {}

void GameWindow::Make() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = GameProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kClassName;
  ::RegisterClassW(&wc);
  HWND window = ::CreateWindowExW(0, kClassName, L"Game", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  300, 200, nullptr, nullptr, wc.hInstance, this);
  window_ = window;
  ::SetForegroundWindow(window);
  ::SetFocus(window);
  // Let activation settle before the test starts typing.
  for (int i = 0; i < 200 && ::GetForegroundWindow() != window; ++i) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::Sleep(10);
  }
  focused_ = ::GetForegroundWindow() == window && ::GetFocus() == window;
}

void GameWindow::OnKey(WPARAM vk) {
  std::string name;
  if (Down(VK_LWIN) || Down(VK_RWIN)) name += "Win+";
  if (Down(VK_CONTROL)) name += "Ctrl+";
  if (Down(VK_MENU)) name += "Alt+";
  if (Down(VK_SHIFT)) name += "Shift+";
  switch (vk) {
    case VK_RETURN: name += "Return"; break;
    case VK_ESCAPE: name += "Escape"; break;
    case 0xE8: name += "Mask"; break;  // the unassigned key tapped around Alt and Win
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN: return;
    default:
      if (vk >= 'A' && vk <= 'Z') name += static_cast<char>(vk);
      else name += "VK" + std::to_string(vk);
  }
  ULONGLONG arrived = ::GetTickCount64();
  std::function<void()> beforeClosing, afterClosing;
  if (name == "Ctrl+V") {
    std::lock_guard<std::mutex> lock(mutex_);
    beforeClosing = std::exchange(beforeClosing_, nullptr);
    afterClosing = std::exchange(afterClosing_, nullptr);
  }
  std::string pasted = name == "Ctrl+V" ? ClipboardText(window_, beforeClosing) : std::string();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    keys_.push_back(name);
    keyTimes_.push_back(arrived);
    if (name == "Ctrl+V") pasted_.push_back(pasted);
  }
  if (afterClosing) afterClosing();
}

std::vector<ULONGLONG> GameWindow::KeyTimes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return keyTimes_;
}

void GameWindow::WhenPasting(std::function<void()> beforeClosing, std::function<void()> afterClosing) {
  std::lock_guard<std::mutex> lock(mutex_);
  beforeClosing_ = std::move(beforeClosing);
  afterClosing_ = std::move(afterClosing);
}

std::vector<std::string> GameWindow::Pasted() {
  std::lock_guard<std::mutex> lock(mutex_);
  return pasted_;
}

std::vector<std::string> GameWindow::Keys() {
  std::lock_guard<std::mutex> lock(mutex_);
  return keys_;
}

std::vector<std::string> GameWindow::WaitForKeys(std::size_t n, DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 10) {
    if (Keys().size() >= n) break;
    ::Sleep(10);
  }
  // Anything queued behind the awaited keys is handled before these return.
  for (int trip = 0; trip < 2; ++trip) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_BLOCK, 1000, &result);
  }
  return Keys();
}

}  // namespace bv::test
