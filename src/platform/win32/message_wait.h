#pragma once
// Waiting on a thread that owns windows other programs may ask for something
// (the clipboard's owner above all): the messages sent to its windows are
// answered while it waits; messages posted to it wait for its loop.

#include <windows.h>

namespace bv::platform::win32 {

// Milliseconds from the performance counter: the tick count moves in steps
// of up to 16 ms, too coarse for the pause between chat lines.
ULONGLONG PreciseMilliseconds();

// Waits until event is set (or, without one, for the whole time); false when
// the time ran out first.
bool WaitAnsweringSentMessages(HANDLE event, DWORD timeoutMs);

// Waits until done() is true, checked after each sent message answered and
// each time event (if any) is set by the thread that makes it true, or the
// time ran out; returns done().
template <typename Done>
bool WaitAnsweringUntil(Done done, DWORD timeoutMs, HANDLE event = nullptr) {
  const ULONGLONG deadline = PreciseMilliseconds() + timeoutMs;
  while (!done()) {
    const ULONGLONG now = PreciseMilliseconds();
    if (now >= deadline) return done();
    WaitAnsweringSentMessages(event, static_cast<DWORD>(deadline - now));
  }
  return true;
}

}  // namespace bv::platform::win32
