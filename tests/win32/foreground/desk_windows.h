#pragma once
// Two top-level windows on a thread of their own, as other programs' windows
// would be: the game's (class "Warcraft III") and a chat program's. The test
// asks that thread to bring one to the foreground.

#include <windows.h>

#include <atomic>

#include "win32/pump_until.h"
#include "win32/window_thread.h"

namespace bv::test {

class DeskWindows {
 public:
  DeskWindows();  // returns once both windows are shown
  DeskWindows(const DeskWindows&) = delete;
  DeskWindows& operator=(const DeskWindows&) = delete;

  HWND game() const { return game_; }
  HWND other() const { return other_; }
  // The window's thread calls SetForegroundWindow for it; returns at once.
  void Front(HWND window);
  // When the window's thread last called SetForegroundWindow, on the
  // performance counter.
  LONGLONG frontedAt() const { return frontedAt_; }
  // Key-down messages each window got.
  int keysReachedGame() const { return gameKeys_; }
  int keysReachedOther() const { return otherKeys_; }

 private:
  HWND game_ = nullptr;
  HWND other_ = nullptr;
  std::atomic<LONGLONG> frontedAt_{0};
  std::atomic<int> gameKeys_{0}, otherKeys_{0};
  WindowThread thread_;
};

// The combination is registered by someone: our own thread's try to take it
// is refused. The try is let go at once.
bool Taken(UINT modifiers, UINT key);

}  // namespace bv::test
