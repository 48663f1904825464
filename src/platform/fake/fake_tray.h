#pragma once
// A notification area in memory. Like the shell it refuses to add an icon it
// already shows or to remove one it does not, forgets every icon when it is
// re-created, and reports mouse events only for an icon it shows.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/tray.h"

namespace bv::platform {

class FakeTray final : public Tray {
 public:
  bool Add(const NotifyIconData& record) override;
  bool Remove(const NotifyIconData& record) override;
  bool ShowBalloon(const NotifyIconData& record, const std::u16string& title, const std::u16string& text) override;
  void PlayWarningSound() override { ++warningSounds_; }
  IconId WindowIcon(WindowId window) override { return window == kNoWindow ? 0 : kIconBase + window; }
  std::unique_ptr<TrayWatch> Watch(WindowId window, std::uint32_t callbackMessage, std::uint32_t id,
                                   TrayEvents events) override;

  // --- the simulated user and shell ---
  // The user does `mouseMessage` on the icon; false when no such icon shows.
  bool UserMouse(WindowId window, std::uint32_t id, std::uint32_t mouseMessage);
  // Explorer restarts: the icons are gone and every watcher hears of it.
  void RecreateTaskbar();
  void FailAdds(bool fail) { failAdds_ = fail; }

  // --- what happened ---
  // The icon shown for (window, id), or nullptr.
  const NotifyIconData* Shown(WindowId window, std::uint32_t id) const;
  std::size_t ShownCount() const { return shown_.size(); }
  std::size_t WatchCount() const { return watches_.size(); }
  // Balloons shown, as title and text.
  const std::vector<std::pair<std::u16string, std::u16string>>& balloons() const { return balloons_; }
  std::size_t warningSounds() const { return warningSounds_; }
  // "add 0x100/1", "remove 0x100/1", "add 0x100/1 refused".
  const std::vector<std::string>& log() const { return log_; }

  static constexpr IconId kIconBase = 0x1C0000;

 private:
  using Key = std::pair<WindowId, std::uint32_t>;
  struct Listener {
    WindowId window;
    std::uint32_t callbackMessage, id;
    TrayEvents events;
  };
  class FakeTrayWatch;

  std::map<Key, NotifyIconData> shown_;
  std::map<int, Listener> watches_;
  int nextWatch_ = 1;
  bool failAdds_ = false;
  std::vector<std::pair<std::u16string, std::u16string>> balloons_;
  std::size_t warningSounds_ = 0;
  std::vector<std::string> log_;
};

}  // namespace bv::platform
