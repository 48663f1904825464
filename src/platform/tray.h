#pragma once
// A window's icon in the notification area: shown with the window's own icon
// and a tip, its mouse events reported to the program as the mouse message
// the shell names, and a balloon from it for a notice.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/types.h"

namespace bv::platform {

// The tip the shell shows holds at most this many UTF-16 units.
constexpr std::size_t kTrayTipUnits = 127;

// Mouse messages as the shell reports them for the icon.
namespace mouse_message {
constexpr std::uint32_t kMove = 0x200, kLeftDown = 0x201, kLeftUp = 0x202, kLeftDoubleClick = 0x203,
                        kRightDown = 0x204, kRightUp = 0x205, kRightDoubleClick = 0x206;
}  // namespace mouse_message

enum class TrayResult { Done, Refused };

struct TrayEvents {
  // One mouse event on the icon: its mouse message.
  std::function<void(std::uint32_t mouseMessage)> Mouse;
  // The notification area was re-created (Explorer restarted): it has
  // forgotten every icon, which must be shown again to be seen.
  std::function<void()> Recreated;
};

// The icon of one window. It hears its events from creation on, whether the
// shell shows the icon or not, and takes the icon away when it goes. A
// handler may destroy it.
class NotifyIcon {
 public:
  virtual ~NotifyIcon() = default;
  // Refused while the icon shows already, and where there is no
  // notification area (yet). The tip is cut to kTrayTipUnits.
  virtual TrayResult Show(const std::u16string& tip) = 0;
  // A warning balloon from the icon; refused when the icon does not show.
  virtual TrayResult ShowBalloon(const std::u16string& title, const std::u16string& text) = 0;
  // An information balloon, silent: its caller gives the sound.
  virtual TrayResult ShowInfoBalloon(const std::u16string& title, const std::u16string& text) = 0;
  // The shown icon's tip from now on, cut as at Show; refused when the icon
  // does not show.
  virtual TrayResult SetTip(const std::u16string& tip) = 0;
};

class Tray {
 public:
  virtual ~Tray() = default;
  virtual std::unique_ptr<NotifyIcon> CreateIcon(WindowId window, TrayEvents events) = 0;
  // The system's short warning sound. Heard where a balloon is not seen:
  // Windows holds balloons back while a full-screen game runs and under
  // Focus Assist.
  virtual void PlayWarningSound() = 0;
  // A short sound of the program's own that says something went as asked,
  // never mistaken for the warning.
  virtual void PlayConfirmationSound() = 0;
};

}  // namespace bv::platform
