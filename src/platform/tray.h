#pragma once
// The notification-area icon: added and removed by its record, its mouse
// events reported as the mouse message number the shell puts in place of a
// position.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/types.h"

namespace bv::platform {

// An icon handle as the core sees it; 0 is "no icon".
using IconId = std::uintptr_t;

namespace nif {
constexpr std::uint32_t kMessage = 1, kIcon = 2, kTip = 4;
// The tip field holds this many UTF-16 units, its terminating NUL included.
constexpr std::size_t kTipUnits = 128;
}  // namespace nif

// Mouse messages as the shell reports them for the icon.
namespace mouse_message {
constexpr std::uint32_t kMove = 0x200, kLeftDown = 0x201, kLeftUp = 0x202, kLeftDoubleClick = 0x203,
                        kRightDown = 0x204, kRightUp = 0x205, kRightDoubleClick = 0x206;
}  // namespace mouse_message

// The icon's record as the program fills it; the backend adds the size of
// the system's own form of it.
struct NotifyIconData {
  WindowId hWnd = kNoWindow;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  IconId hIcon = 0;
  std::u16string szTip;  // without its NUL; the backend cuts it to the field
};

struct TrayEvents {
  // One mouse event on the icon: the mouse message number.
  std::function<void(std::uint32_t mouseMessage)> Notify;
  // The notification area was re-created (Explorer restarted): it has
  // forgotten every icon, which must be added again to be seen.
  std::function<void()> Recreated;
};

// Ends the delivery of tray events when destroyed.
class TrayWatch {
 public:
  virtual ~TrayWatch() = default;
};

class Tray {
 public:
  virtual ~Tray() = default;
  virtual bool Add(const NotifyIconData& record) = 0;     // NIM_ADD
  virtual bool Remove(const NotifyIconData& record) = 0;  // NIM_DELETE
  // A balloon notice from the icon shown by record (NIM_MODIFY, NIF_INFO).
  virtual bool ShowBalloon(const NotifyIconData& record, const std::u16string& title,
                           const std::u16string& text) = 0;
  // The system's short warning sound. Heard where a balloon is not seen:
  // Windows holds balloons back while a full-screen game runs and under
  // Focus Assist.
  virtual void PlayWarningSound() = 0;
  // The window's own icon, the one its title bar shows.
  virtual IconId WindowIcon(WindowId window) = 0;
  // Routes the callback message of icon `id` sent to `window`, and the
  // re-creation of the notification area, to `events`.
  virtual std::unique_ptr<TrayWatch> Watch(WindowId window, std::uint32_t callbackMessage, std::uint32_t id,
                                           TrayEvents events) = 0;
};

}  // namespace bv::platform
