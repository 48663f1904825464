#pragma once
// A stand-in for the game in tests: a focused window on a thread of its own
// that records each key it receives with the modifiers down at that moment,
// and on Ctrl+V reads the clipboard's CF_TEXT as the game does.

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "win32/window_thread.h"

namespace bv::test {

class GameWindow {
 public:
  GameWindow();   // returns once the window is shown and in the foreground
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  bool focused() const { return focused_; }
  // Keys received so far ("Return", "Ctrl+V", "Shift+Return", "Escape",
  // "Alt+Mask").
  std::vector<std::string> Keys();
  // What each Ctrl+V read from the clipboard.
  std::vector<std::string> Pasted();
  // When each key arrived (GetTickCount64), one for each of Keys().
  std::vector<ULONGLONG> KeyTimes();
  // Run on the window's thread at each paste: the first once the text is
  // read, before the clipboard is closed; the second once it is closed,
  // before the next message.
  void WhenPasting(std::function<void()> beforeClosing, std::function<void()> afterClosing);
  HWND window() const { return window_; }
  // Waits until at least n keys have arrived (bounded), then returns them.
  std::vector<std::string> WaitForKeys(std::size_t n, DWORD timeoutMs = 3000);

  void OnKey(WPARAM vk);  // window thread only

 private:
  void Make();

  HWND window_ = nullptr;
  bool focused_ = false;
  std::mutex mutex_;
  std::vector<std::string> keys_;
  std::vector<std::string> pasted_;
  std::vector<ULONGLONG> keyTimes_;
  std::function<void()> beforeClosing_, afterClosing_;
  WindowThread thread_;
};

}  // namespace bv::test
