#pragma once
// The small window of the two scheme hotkeys, "上一个方案" and "下一个方案",
// opened from the tray menu: a label and a hotkey box for each, a hint and a
// close button. The main window places its hotkey controls in it. It lives
// as long as the main window, hidden when closed: the hotkeys work with the
// window closed.

#include <memory>

#include "platform/ui.h"
#include "ui/twips.h"

namespace bv::ui {

inline constexpr int kSchemeKeys = 2;  // the previous scheme, the next one

class SchemeHotkeysDialog {
 public:
  explicit SchemeHotkeysDialog(platform::Ui& ui);
  SchemeHotkeysDialog(const SchemeHotkeysDialog&) = delete;
  SchemeHotkeysDialog& operator=(const SchemeHotkeysDialog&) = delete;

  // Shown and in front; again while open, only brought forward.
  void Show();
  void Hide() { window_->Hide(); }
  // Where the main window places the hotkey controls.
  platform::Window& window() { return *window_; }
  // Where the hotkey box of key 0 (previous) or 1 (next) goes, and the button.
  static platform::Placement KeyPlacement(int key);
  static constexpr platform::Placement kClosePlacement = PlacedInTwips(3960, 2070, 1140, 375);
  static platform::WindowOptions Options();

 private:
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::Label> previousLabel_, nextLabel_, hint_;
  std::unique_ptr<platform::Button> closeButton_;
};

}  // namespace bv::ui
