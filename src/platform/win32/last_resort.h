#pragma once
// The program's answer to a fault that nothing else handled: an exception
// that would leave WinMain or one of its threads, or that reaches
// std::terminate (thrown through the system's window procedures, or out of
// a noexcept function). The player is told in a box, and the process ends
// right after it without running another line of the program: above all,
// bvset.ini is not written by a program whose state is no longer known.

#include <utility>

namespace bv::platform::win32 {

// The exit code of a program ended this way.
inline constexpr unsigned kFaultExitCode = 3;

// Tells the player and ends the process; the exception being handled, if
// any, is named in the box.
[[noreturn]] void EndAfterFault() noexcept;

// The ending after a fault has begun: from here on nothing writes a file or
// types a key. The box's own loop still dispatches what comes (a hotkey's
// WM_HOTKEY, the end of the session), and the state it would act on is no
// longer known. True for the caller that began it; EndAfterFault begins it
// before the box is shown.
bool BeginEndingAfterFault() noexcept;
bool EndingAfterFault() noexcept;

// Makes std::terminate end the process the same way.
void InstallLastResort() noexcept;

// Runs WinMain's or a thread's body: whatever escapes it ends the program as above.
template <typename Body>
auto RunToTheEnd(Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    EndAfterFault();
  }
}

}  // namespace bv::platform::win32
