#include "win32/window_thread.h"

#include <utility>

namespace bv::test {

WindowThread::WindowThread(Steps steps) {
  HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this, ready, steps = std::move(steps)] {
    threadId_ = ::GetCurrentThreadId();
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue, before anyone posts to it
    if (steps.make) steps.make();
    ::SetEvent(ready);
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (msg.hwnd == nullptr && steps.threadMessage) {
        steps.threadMessage(msg);
        continue;
      }
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    if (steps.destroy) steps.destroy();
  });
  ::WaitForSingleObject(ready, 10000);
  ::CloseHandle(ready);
}

WindowThread::~WindowThread() {
  ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

}  // namespace bv::test
