#pragma once
// The program's icon in the notification area, described by one record that
// is filled when the icon is added and used again to remove it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/tray.h"

namespace bv::ui {

class SysIcon {
 public:
  // `onMouse` receives the mouse message of each event on the icon.
  SysIcon(platform::Tray& tray, std::function<void(std::uint32_t mouseMessage)> onMouse);
  ~SysIcon();
  SysIcon(const SysIcon&) = delete;
  SysIcon& operator=(const SysIcon&) = delete;

  // Shows the window's own icon with the tip; its events go to the window.
  // True when the shell took the icon.
  bool TrayAdd(platform::WindowId window, const std::u16string& tip);
  void TrayRemove();
  // A balloon from the icon; false when the icon is not shown.
  bool TrayBalloon(const std::u16string& title, const std::u16string& text);

  const platform::NotifyIconData& TrayIconData() const { return trayIconData_; }

  static constexpr std::uint32_t kIconId = 1;
  static constexpr std::uint32_t kCallbackMessage = platform::mouse_message::kMove;

 private:
  platform::Tray& tray_;
  std::function<void(std::uint32_t)> onMouse_;
  platform::NotifyIconData trayIconData_;
  // Present from TrayAdd to TrayRemove.
  std::unique_ptr<platform::TrayWatch> watch_;
};

// The tip cut to the record's field, its NUL counted, without splitting a
// surrogate pair.
std::u16string FitTip(const std::u16string& tip);

}  // namespace bv::ui
