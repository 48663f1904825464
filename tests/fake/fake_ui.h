#pragma once
// Windows and controls in memory, raising their events the way the system's
// controls do (see platform/ui.h), plus a simulated user who presses keys,
// types and clicks.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace bv::platform {

class FakeUi;

// What the simulated user can do to any fake control.
class FakeWidget {
 public:
  virtual ~FakeWidget() = default;
  virtual void UserKeyDown(std::int16_t key, std::int16_t shift) = 0;
  virtual void UserKeyUp(std::int16_t key, std::int16_t shift) = 0;
  virtual void UserTypes(char16_t character) = 0;
  virtual void UserClicks() = 0;
  virtual void UserAsksContextMenu() = 0;
  virtual void UserSelects(int index) = 0;  // combo box entries
  virtual bool TakesInput() const = 0;       // enabled and visible
  virtual bool ContextMenuAllowed() const { return false; }
};

struct ShownMenuItem {
  std::u16string caption;
  bool enabled = true;
  bool checked = false;
  bool radio = false;
  std::vector<ShownMenuItem> submenu{};  // the entries of a submenu entry
};

class FakeUi final : public Ui {
 public:
  std::unique_ptr<Window> CreateTopWindow(const WindowOptions& options) override;
  void RunMessageLoop() override;
  void Quit() override { quitRequested_ = true; }

  // --- the simulated user ---
  // A key event carries the Shift, Ctrl and Alt keys held as it arrives, the
  // key itself included on the way down and excluded on the way up.
  void KeyDown(Control& control, std::int16_t key);
  void KeyUp(Control& control, std::int16_t key);
  // The key goes up while another program has the focus: the control sees nothing.
  void KeyUpElsewhere(std::int16_t key) { TrackModifier(key, false); }
  void Type(Control& control, const std::u16string& characters);
  void Click(Control& control);
  void Select(ComboBox& box, int index);
  // The right button on the control.
  void RightClick(Control& control);
  // The next pop-up menu picks the item with this caption ("" picks nothing;
  // a disabled item cannot be picked), or the one in that submenu.
  void ChooseInNextPopup(const std::u16string& caption) { nextPopupChoice_ = {caption}; }
  void ChooseInNextPopup(const std::u16string& submenu, const std::u16string& caption) {
    nextPopupChoice_ = {submenu, caption};
  }
  bool ContextMenuAllowed(Control& control);

  // --- what happened ---
  WindowId focus() const { return focus_; }
  // The top-level window in front with the focus, or kNoWindow.
  WindowId activeWindow() const { return activeWindow_; }
  // How each top-level window was created, by its id.
  const WindowOptions* OptionsOf(WindowId window) const;
  bool quitRequested() const { return quitRequested_; }
  // The message loop's turn: runs the tasks posted so far, in order, and
  // those they post in turn.
  void RunPosted();
  // One message of the loop: the task posted first, if any.
  void RunOnePosted();
  std::size_t postedTasks() const { return posted_.size(); }
  // What the system would show for the window while the end of the session waits.
  std::u16string SessionEndBlockReason(WindowId window) const {
    auto it = sessionEndBlockReasons_.find(window);
    return it == sessionEndBlockReasons_.end() ? std::u16string() : it->second;
  }
  // The items of the pop-up menu shown last, as they were shown.
  const std::vector<ShownMenuItem>& lastPopup() const { return lastPopup_; }
  std::size_t liveWindows() const { return widgets_.size(); }
  // What a window or panel holds, in the order it was made, narrowed to one
  // kind (labels, text boxes...): how a test finds what the player sees there.
  template <class Kind = Control>
  std::vector<Kind*> ControlsIn(WindowId container) const {
    std::vector<Kind*> found;
    for (const auto& [id, widget] : widgets_) {  // ids grow: the order they were made in
      if (widget.container != container) continue;
      if (auto* control = dynamic_cast<Kind*>(widget.control)) found.push_back(control);
    }
    return found;
  }

  // --- for the fake controls ---
  // A control made in container; a window's client area, in none (kNoWindow).
  WindowId Register(FakeWidget* widget, Control* control, WindowId container);
  void Forget(WindowId id);
  void MoveFocus(WindowId id);
  void Activate(WindowId window) { activeWindow_ = window; }
  void Deactivate(WindowId window);
  void Post(WindowId window, std::function<void()> task) { posted_.push_back({window, std::move(task)}); }
  void DropPosted(WindowId window);
  const std::vector<std::u16string>& nextPopupChoice() const { return nextPopupChoice_; }
  void ClearPopupChoice() { nextPopupChoice_.clear(); }
  void SetSessionEndBlockReason(WindowId window, const std::u16string& reason) {
    sessionEndBlockReasons_[window] = reason;
  }
  void RecordPopup(std::vector<ShownMenuItem> items) { lastPopup_ = std::move(items); }

 private:
  FakeWidget* Find(Control& control);
  void TrackModifier(std::int16_t key, bool down);

  struct Registered {
    FakeWidget* widget;
    Control* control;
    WindowId container;
  };
  std::map<WindowId, Registered> widgets_;
  WindowId nextId_ = 0x100;
  WindowId focus_ = kNoWindow;
  WindowId activeWindow_ = kNoWindow;
  std::map<WindowId, WindowOptions> windowOptions_;
  std::int16_t shift_ = 0;
  std::vector<std::u16string> nextPopupChoice_;
  std::vector<ShownMenuItem> lastPopup_;
  bool quitRequested_ = false;
  std::deque<std::pair<WindowId, std::function<void()>>> posted_;
  std::map<WindowId, std::u16string> sessionEndBlockReasons_;
};

}  // namespace bv::platform
