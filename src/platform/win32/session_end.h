#pragma once
// The end of the user's session (log-off, shutdown) as a top-level window
// hears it.

#include <windows.h>

#include <string>

#include "platform/ui.h"

namespace bv::platform::win32 {

// WM_QUERYENDSESSION raises the window's QueryEndSession: TRUE lets the
// session end. WM_ENDSESSION raises its EndSession: the process is ended
// soon after the answer.
LRESULT AnswerSessionEnd(Window& window, UINT message, WPARAM wp);

// The reason the system shows beside the program while the end of the
// session waits for it; empty: none.
void SetSessionEndBlockReason(HWND window, const std::u16string& reason);

}  // namespace bv::platform::win32
