#pragma once
// The main window's icon in the notification area and its menu: the left
// button shows or hides the window, the right button opens the menu at the
// pointer, and notices come from the icon as balloons with a sound.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tray.h"
#include "platform/ui.h"

namespace bv::ui {

// The menu lists this many schemes; "更多…" after them opens the window.
constexpr int kSchemesInTrayMenu = 20;

// Back to normal size, shown and in front with the focus.
void BringUp(platform::Window& window);
// Hidden: brought up. Shown (even minimized to the taskbar): hidden.
void ToggleWindow(platform::Window& window);

// What the menu's entries do, beyond showing and hiding the window.
struct TrayMenuActions {
  std::function<void()> toggleGameOnly;
  std::function<void(int position)> switchToScheme;  // a position in the scheme list
  std::function<void()> showAllSchemes;              // "更多…"
  std::function<void()> showSchemeKeys;
  std::function<void()> exit;
};

class MainTray {
 public:
  MainTray(platform::Window& window, platform::Tray& tray, TrayMenuActions actions);
  MainTray(const MainTray&) = delete;
  MainTray& operator=(const MainTray&) = delete;

  // Shows the icon from now until Remove. An icon the shell refuses is shown
  // when a notification area announces itself: the caller goes on either way.
  void Add(const std::u16string& tip);
  void Remove() { icon_.reset(); }
  // The sound goes with the balloon, and without it where the icon is
  // missing: a player in a full-screen game sees no balloon.
  void ShowNotice(const std::u16string& title, const std::u16string& text);
  // What the player asked for is done: an information balloon with the
  // program's confirmation sound, also heard where the balloon is not seen.
  void ShowConfirmation(const std::u16string& title, const std::u16string& text);
  // Also the tip of an icon shown again later.
  void SetTip(const std::u16string& tip);

  // The menu's state: the game-only entry's tick, and the schemes to switch
  // to with the one loaded marked (-1: none).
  void ShowGameOnly(bool gameOnly) { gameOnlyItem_->SetChecked(gameOnly); }
  void ListSchemes(const std::vector<std::u16string>& names, int loaded);

 private:
  void OnMouse(std::uint32_t mouseMessage);

  platform::Window& window_;
  platform::Tray& tray_;
  TrayMenuActions actions_;
  std::unique_ptr<platform::Menu> menu_;
  platform::MenuItem* gameOnlyItem_ = nullptr;
  platform::Menu* schemesMenu_ = nullptr;
  std::u16string tip_;
  // From Add to Remove.
  std::unique_ptr<platform::NotifyIcon> icon_;
};

}  // namespace bv::ui
