#include "platform/win32/ui.h"

#include <commctrl.h>

#include <cmath>

#include "platform/win32/controls.h"
#include "platform/win32/top_window.h"

namespace bv::platform::win32 {
namespace {

int QueryScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// The screen's logical DPI is fixed for the life of a process that does not
// declare itself per-monitor aware, so it is asked once: every conversion
// asking again cost a screen DC each, hundreds at start-up.
int ScreenDpi() {
  static const int dpi = QueryScreenDpi();
  return dpi;
}

}  // namespace

// Scaled from fifteenths of a pixel, with one rounding (half away from zero):
// the windows' layouts were drawn in twips, a fifteenth of a pixel at 96 DPI
// each, and a figure between two pixels lands on the pixel it always did at
// any DPI. Rounded to whole pixels first, it could move by one at 144 DPI.
constexpr int kFifteenths = 15;

int ToScreenPixels(Dip length) {
  return ::MulDiv(static_cast<int>(std::lround(length * kFifteenths)), ScreenDpi(), 96 * kFifteenths);
}

Dip FromScreenPixels(int pixels) {
  return ::MulDiv(pixels, 96 * kFifteenths, ScreenDpi()) / static_cast<Dip>(kFifteenths);
}

// From tenths of a point, 72 points to the inch.
int FontHeightPixels(double points) { return ::MulDiv(static_cast<int>(points * 10 + 0.5), ScreenDpi(), 720); }

COLORREF ToColorRef(Color color) {
  if ((color & 0x80000000u) != 0) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFF);
}

Win32Ui::Win32Ui() {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&init);
  RegisterPanelClass();
}

std::unique_ptr<Window> Win32Ui::CreateTopWindow(const WindowOptions& options) {
  return win32::CreateTopWindow(options);
}

// Tab and Shift+Tab walk the controls of the window in creation order, into
// and out of panels. Only Tab is taken: every other key, Enter and Esc
// included, still reaches the control (a dialog manager would take those too).
namespace {
bool MovedFocusByTab(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return false;
  HWND top = ::GetAncestor(msg.hwnd, GA_ROOT);
  if (top == nullptr) return false;
  HWND next = ::GetNextDlgTabItem(top, ::GetFocus(), ::GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE);
  if (next == nullptr) return false;
  ::SetFocus(next);
  return true;
}
}  // namespace

void Win32Ui::RunMessageLoop() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (MovedFocusByTab(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace bv::platform::win32
