#include "ui/sys_icon.h"

#include <algorithm>
#include <utility>

#include "platform/ui.h"

namespace bv::ui {

std::u16string FitTip(const std::u16string& tip) {
  std::size_t length = std::min(tip.size(), platform::nif::kTipUnits - 1);
  bool splitsPair = length > 0 && length < tip.size() && tip[length - 1] >= 0xD800 && tip[length - 1] <= 0xDBFF;
  return tip.substr(0, splitsPair ? length - 1 : length);
}

SysIcon::SysIcon(platform::Tray& tray, std::function<void(std::uint32_t)> onMouse)
    : tray_(tray), onMouse_(std::move(onMouse)) {}

SysIcon::~SysIcon() {
  if (watch_) TrayRemove();
}

bool SysIcon::TrayAdd(platform::WindowId window, const std::u16string& tip) {
  trayIconData_.hWnd = window;
  trayIconData_.uID = kIconId;
  trayIconData_.uFlags = platform::nif::kMessage | platform::nif::kIcon | platform::nif::kTip;
  trayIconData_.uCallbackMessage = kCallbackMessage;
  trayIconData_.hIcon = tray_.WindowIcon(window);
  trayIconData_.szTip = FitTip(tip);
  // Listen before adding, and keep listening even if the shell refused the
  // icon: a notification area that appears or restarts later announces
  // itself, and the icon is added then. Without it a window hidden to the
  // tray could never be brought back.
  platform::TrayEvents events;
  events.Notify = [this](std::uint32_t mouseMessage) { platform::Raise(onMouse_, mouseMessage); };
  events.Recreated = [this] { tray_.Add(trayIconData_); };
  watch_ = tray_.Watch(window, trayIconData_.uCallbackMessage, trayIconData_.uID, std::move(events));
  return tray_.Add(trayIconData_);
}

bool SysIcon::TrayBalloon(const std::u16string& title, const std::u16string& text) {
  return watch_ && tray_.ShowBalloon(trayIconData_, title, text);
}

void SysIcon::TrayRemove() {
  watch_.reset();
  tray_.Remove(trayIconData_);
}

}  // namespace bv::ui
