#pragma once
// The notification-area icon through Shell_NotifyIconW: the wide record, so
// the tip shows the same under every system code page.

#include <windows.h>

#include "platform/tray.h"

namespace bv::platform::win32 {

// The program's confirmation chime: a WAVE resource of this name.
constexpr wchar_t kConfirmationSound[] = L"CONFIRM";

class Win32Tray final : public Tray {
 public:
  std::unique_ptr<NotifyIcon> CreateIcon(WindowId window, TrayEvents events) override;
  void PlayWarningSound() override;
  void PlayConfirmationSound() override;
};

// The image the window's tray icon shows: the window's own icon, the one its
// title bar shows, or the system's application icon for a window without
// one. Never none: an invisible icon would leave a window hidden to the tray
// out of reach.
HICON TrayImageOf(HWND window);

}  // namespace bv::platform::win32
