#include "platform/win32/message_wait.h"

namespace bv::platform::win32 {

ULONGLONG PreciseMilliseconds() {
  static const ULONGLONG ticksPerMillisecond = [] {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart >= 1000 ? static_cast<ULONGLONG>(frequency.QuadPart) / 1000 : 1;
  }();
  LARGE_INTEGER now;
  ::QueryPerformanceCounter(&now);
  return static_cast<ULONGLONG>(now.QuadPart) / ticksPerMillisecond;
}

// Returns after each batch of sent messages answered, so that a caller
// waiting for what one of them does sees it at once.
bool WaitAnsweringSentMessages(HANDLE event, DWORD timeoutMs) {
  ULONGLONG deadline = PreciseMilliseconds() + timeoutMs;
  DWORD count = event != nullptr ? 1 : 0;
  for (;;) {
    ULONGLONG now = PreciseMilliseconds();
    DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    DWORD woke = ::MsgWaitForMultipleObjectsEx(count, event != nullptr ? &event : nullptr, left, QS_SENDMESSAGE, 0);
    if (count == 1 && woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_OBJECT_0 + count) {
      // Peeking answers the messages sent to this thread and removes nothing.
      MSG msg;
      ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      if (count == 0) return false;
      continue;
    }
    return false;  // timed out (or failed)
  }
}

}  // namespace bv::platform::win32
