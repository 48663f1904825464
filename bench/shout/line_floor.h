#pragma once
// The floor for a shout's line: plain Win32, none of our code, doing the
// same work for one line as the engine does. It saves the player's
// clipboard, opens the chat line, offers CF_TEXT by delayed rendering,
// pastes, waits until the game's process has read the text, sends the line,
// waits until the game's thread has taken the keys (so that nobody reading
// late can paste the player's own clipboard as the line) and puts the
// player's clipboard back. What it leaves out is what the
// engine does beyond a line's work: checking the target and the held keys,
// marking the transport text for clipboard history and monitors, a thread
// of its own.

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace bv::bench {

class LineFloor {
 public:
  LineFloor() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BvLineFloor";
    ::RegisterClassW(&wc);
    window_ = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
  }
  ~LineFloor() { ::DestroyWindow(window_); }
  LineFloor(const LineFloor&) = delete;
  LineFloor& operator=(const LineFloor&) = delete;

  // One line typed into the window in front; false when the game did not
  // read it within a second (the line is then left unsent).
  bool Shout(const std::string& payload) {
    payload_ = payload;
    HWND game = ::GetForegroundWindow();
    DWORD target = ProcessOf(game);
    Save();
    Inject({{VK_RETURN, true}, {VK_RETURN, false}});
    read_ = false;
    targetProcess_ = target;
    if (Open()) {
      ::EmptyClipboard();
      ::SetClipboardData(CF_TEXT, nullptr);
      ::CloseClipboard();
    }
    Inject({{VK_LCONTROL, true}, {'V', true}, {'V', false}, {VK_LCONTROL, false}});
    bool read = WaitForRead(1000);
    if (read) {
      Inject({{VK_RETURN, true}, {VK_RETURN, false}});
      WaitUntilTaken(game);
    }
    Restore();
    return read;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_NCCREATE) {
      ::SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    }
    auto* self = reinterpret_cast<LineFloor*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_RENDERFORMAT && wp == CF_TEXT && self != nullptr) {
      self->Render();
      return 0;
    }
    return ::DefWindowProcW(window, message, wp, lp);
  }

  // Another program (under Wine, its X11 clipboard thread after every
  // change) holds the clipboard for a moment: tried as the engine tries.
  bool Open() const {
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (::OpenClipboard(window_)) return true;
      ::Sleep(10);
    }
    return false;
  }

  static DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    if (window != nullptr) ::GetWindowThreadProcessId(window, &process);
    return process;
  }

  static HGLOBAL Copy(const void* bytes, std::size_t size) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size);
    if (block == nullptr) return nullptr;
    std::memcpy(::GlobalLock(block), bytes, size);
    ::GlobalUnlock(block);
    return block;
  }

  static void Inject(std::initializer_list<std::pair<WORD, bool>> keys) {
    INPUT inputs[8] = {};
    UINT n = 0;
    for (auto [vk, down] : keys) {
      INPUT& in = inputs[n++];
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = vk;
      in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
      in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    }
    ::SendInput(n, inputs, sizeof(INPUT));
  }

  void Render() {
    HWND reader = ::GetOpenClipboardWindow();
    HGLOBAL block = Copy(payload_.data(), payload_.size());
    if (block != nullptr && ::SetClipboardData(CF_TEXT, block) == nullptr) ::GlobalFree(block);
    if (reader == nullptr || ProcessOf(reader) == targetProcess_) read_ = true;
  }

  // Four round trips to the game's thread, as many as the engine makes: the
  // thread came back to its loop after the keys and their characters.
  static void WaitUntilTaken(HWND game) {
    for (int trip = 0; trip < 4; ++trip) {
      DWORD_PTR result = 0;
      if (::SendMessageTimeoutW(game, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &result) == 0) return;
    }
  }

  bool WaitForRead(DWORD timeoutMs) {
    ULONGLONG end = ::GetTickCount64() + timeoutMs;
    while (!read_) {
      ULONGLONG now = ::GetTickCount64();
      if (now >= end) return false;
      ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    return true;
  }

  // The player's clipboard, format by format, as bytes.
  void Save() {
    saved_.clear();
    if (!Open()) return;
    for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
      HANDLE data = ::GetClipboardData(format);
      const void* bytes = data != nullptr ? ::GlobalLock(data) : nullptr;
      if (bytes == nullptr) continue;
      const char* begin = static_cast<const char*>(bytes);
      saved_.emplace_back(format, std::string(begin, begin + ::GlobalSize(data)));
      ::GlobalUnlock(data);
    }
    ::CloseClipboard();
  }

  void Restore() {
    if (!Open()) return;
    ::EmptyClipboard();
    for (const auto& [format, bytes] : saved_) {
      HGLOBAL block = Copy(bytes.data(), bytes.size());
      if (block != nullptr && ::SetClipboardData(format, block) == nullptr) ::GlobalFree(block);
    }
    ::CloseClipboard();
  }

  HWND window_ = nullptr;
  std::string payload_;
  DWORD targetProcess_ = 0;
  bool read_ = false;
  std::vector<std::pair<UINT, std::string>> saved_;
};

}  // namespace bv::bench
