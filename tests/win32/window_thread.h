#pragma once
// A thread of its own for a test's windows, as another program's would be.
// The constructor returns once the thread has made them (bounded); the
// destructor ends the thread's message loop, lets it destroy them, and waits
// for it. Keep it the owner's last member, so that it goes first.

#include <windows.h>

#include <functional>
#include <thread>

namespace bv::test {

class WindowThread {
 public:
  struct Steps {
    std::function<void()> make;                       // before the loop
    std::function<void(const MSG&)> threadMessage;   // one posted to the thread itself
    std::function<void()> destroy;                    // after it
  };
  explicit WindowThread(Steps steps);
  ~WindowThread();
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  // Posted to the thread itself, for the threadMessage step.
  void Post(UINT message, WPARAM wp) const { ::PostThreadMessageW(threadId_, message, wp, 0); }

 private:
  std::thread thread_;
  DWORD threadId_ = 0;
};

}  // namespace bv::test
