#include "platform/win32/session_end.h"

#include "platform/win32/wide.h"

namespace bv::platform::win32 {

LRESULT AnswerSessionEnd(Window& window, UINT message, WPARAM wp) {
  if (message == WM_QUERYENDSESSION) {
    bool cancel = false;
    Raise(window.on.QueryEndSession, cancel);
    return cancel ? FALSE : TRUE;
  }
  bool ending = wp != FALSE;
  Raise(window.on.EndSession, ending);
  return 0;
}

// Wine 8 has neither call (it answers ERROR_CALL_NOT_IMPLEMENTED); its
// session end shows no reasons.
void SetSessionEndBlockReason(HWND window, const std::u16string& reason) {
  if (reason.empty()) {
    ::ShutdownBlockReasonDestroy(window);
  } else {
    ::ShutdownBlockReasonCreate(window, Wide(reason));
  }
}

}  // namespace bv::platform::win32
