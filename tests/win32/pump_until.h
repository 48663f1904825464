#pragma once
// Waiting in a Windows test while the calling thread's windows go on
// answering.

#include <windows.h>

namespace bv::test {

// Runs the calling thread's messages until `done` holds or the time is up;
// true when it held.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs = 3000) {
  DWORD start = ::GetTickCount();
  for (;;) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (::GetTickCount() - start > timeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

}  // namespace bv::test
