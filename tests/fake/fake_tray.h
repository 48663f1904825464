#pragma once
// A notification area in memory. Like the shell it refuses to show an icon
// it shows already, cuts the tip to its field, forgets every icon when it is
// re-created, and reports mouse events only for an icon it shows.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/tray.h"

namespace bv::platform {

class FakeTray final : public Tray {
 public:
  std::unique_ptr<NotifyIcon> CreateIcon(WindowId window, TrayEvents events) override;
  void PlayWarningSound() override { ++warningSounds_; }
  void PlayConfirmationSound() override { ++confirmationSounds_; }

  // --- the simulated user and shell ---
  // The user does `mouseMessage` on the window's icon; false when it does not show.
  bool UserMouse(WindowId window, std::uint32_t mouseMessage);
  // Explorer restarts: the icons are gone and every icon object hears of it.
  void RecreateTaskbar();
  void FailAdds(bool fail) { failAdds_ = fail; }

  // --- what happened ---
  struct ShownIcon {
    std::u16string tip;
  };
  // The window's icon as the shell shows it, or nullptr.
  const ShownIcon* Shown(WindowId window) const;
  std::size_t ShownCount() const { return shown_.size(); }
  // Icon objects that still hear their events.
  std::size_t ListenerCount() const { return listeners_.size(); }
  // Balloons shown, as title and text.
  const std::vector<std::pair<std::u16string, std::u16string>>& balloons() const { return balloons_; }
  std::size_t warningSounds() const { return warningSounds_; }
  // Information balloons shown, as title and text.
  const std::vector<std::pair<std::u16string, std::u16string>>& infoBalloons() const { return infoBalloons_; }
  std::size_t confirmationSounds() const { return confirmationSounds_; }
  // "add 0x100", "remove 0x100", "add 0x100 refused".
  const std::vector<std::string>& log() const { return log_; }

 private:
  class FakeNotifyIcon;
  struct Listener {
    WindowId window;
    TrayEvents events;
  };

  TrayResult Add(WindowId window, const std::u16string& tip);
  void Remove(WindowId window);
  TrayResult ShowBalloon(WindowId window, const std::u16string& title, const std::u16string& text,
                         std::vector<std::pair<std::u16string, std::u16string>>& shownIn);

  std::map<WindowId, ShownIcon> shown_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
  bool failAdds_ = false;
  std::vector<std::pair<std::u16string, std::u16string>> balloons_;
  std::vector<std::pair<std::u16string, std::u16string>> infoBalloons_;
  std::size_t warningSounds_ = 0;
  std::size_t confirmationSounds_ = 0;
  std::vector<std::string> log_;
};

}  // namespace bv::platform
