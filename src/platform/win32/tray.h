#pragma once
// The notification-area icon through Shell_NotifyIconW: the wide record, so
// the tip shows the same under every system code page.

#include <windows.h>

#include "platform/tray.h"

namespace bv::platform::win32 {

class Win32Tray final : public Tray {
 public:
  bool Add(const NotifyIconData& record) override;
  bool Remove(const NotifyIconData& record) override;
  bool ShowBalloon(const NotifyIconData& record, const std::u16string& title, const std::u16string& text) override;
  void PlayWarningSound() override;
  IconId WindowIcon(WindowId window) override;
  std::unique_ptr<TrayWatch> Watch(WindowId window, std::uint32_t callbackMessage, std::uint32_t id,
                                   TrayEvents events) override;
};

}  // namespace bv::platform::win32
