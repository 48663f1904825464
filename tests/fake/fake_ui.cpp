#include "fake/fake_ui.h"

#include <algorithm>
#include <utility>

namespace bv::platform {
namespace {

// State and behaviour every fake control shares.
template <class Base>
class FakeControl : public Base, public FakeWidget {
 public:
  FakeControl(FakeUi& ui, WindowId container, const Placement& where, std::u16string text)
      : ui_(ui), id_(ui.Register(this, this, container)), where_(where), text_(std::move(text)) {}
  ~FakeControl() override { ui_.Forget(id_); }

  WindowId id() const override { return id_; }
  std::u16string Text() const override { return text_; }
  void SetText(const std::u16string& text) override { text_ = text; }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override {
    enabled_ = enabled;
    // The system takes the focus away from a window it disables.
    if (!enabled && ui_.focus() == id_) ui_.MoveFocus(kNoWindow);
  }
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  Placement placement() const override { return where_; }
  void Move(const Placement& where) override { where_ = where; }
  Color BackColor() const override { return back_; }
  void SetBackColor(Color color) override { back_ = color; }
  Color ForeColor() const override { return fore_; }
  void SetForeColor(Color color) override { fore_ = color; }
  Font font() const override { return font_; }
  void SetFont(const Font& font) override { font_ = font; }
  std::u16string ToolTipText() const override { return tip_; }
  void SetToolTipText(const std::u16string& text) override { tip_ = text; }
  void SetFocus() override { ui_.MoveFocus(id_); }
  MousePointer mousePointer() const override { return pointer_; }
  void SetMousePointer(MousePointer pointer) override { pointer_ = pointer; }

  void UserKeyDown(std::int16_t key, std::int16_t shift) override { Raise(this->on.KeyDown, key, shift); }
  void UserKeyUp(std::int16_t key, std::int16_t shift) override { Raise(this->on.KeyUp, key, shift); }
  void UserTypes(char16_t character) override { TakeCharacter(character); }
  void UserClicks() override {
    if (TakesFocus()) ui_.MoveFocus(id_);
    Clicked();
  }
  void UserAsksContextMenu() override { Raise(this->on.ContextMenu); }
  void UserSelects(int) override {}
  bool TakesInput() const override { return enabled_ && visible_; }

 protected:
  virtual bool TakesFocus() const { return true; }
  virtual void TakeCharacter(char16_t) {}
  virtual void Clicked() {}

  FakeUi& ui_;

 private:
  WindowId id_;
  Placement where_;
  std::u16string text_;
  bool enabled_ = true, visible_ = true;
  Color back_ = kSysWindowBackground, fore_ = kSysWindowText;
  Font font_;
  std::u16string tip_;
  MousePointer pointer_ = MousePointer::Default;
};

class FakeTextBox final : public FakeControl<TextBox> {
 public:
  FakeTextBox(FakeUi& ui, WindowId container, const Placement& where, const TextBoxOptions& options)
      : FakeControl(ui, container, where, u""), locked_(options.locked), takesCharacters_(options.takesCharacters) {}

  // Like the edit control's WM_SETTEXT: caret to the start, then EN_CHANGE,
  // even when the text is the same.
  void SetText(const std::u16string& text) override {
    FakeControl::SetText(text);
    selStart_ = 0;
    Raise(on.TextChanged);
  }
  bool Locked() const override { return locked_; }
  void SetLocked(bool locked) override { locked_ = locked; }
  int SelStart() const override { return selStart_; }
  void SetSelStart(int position) override {
    selStart_ = std::clamp(position, 0, static_cast<int>(Text().size()));
  }
  TextBoxFrame Frame() const override { return frame_; }
  void SetFrame(TextBoxFrame frame) override { frame_ = frame; }
  void SetContextMenuAllowed(bool allowed) override { contextMenu_ = allowed; }
  bool ContextMenuAllowed() const override { return contextMenu_; }

 private:
  void TakeCharacter(char16_t character) override {
    if (!takesCharacters_ || locked_ || character < 0x20) return;
    std::u16string text = Text();
    text.insert(static_cast<std::size_t>(selStart_), 1, character);
    int caret = selStart_ + 1;
    FakeControl::SetText(text);
    selStart_ = caret;
    Raise(on.TextChanged);
  }

  bool locked_;
  bool takesCharacters_;
  int selStart_ = 0;
  TextBoxFrame frame_ = TextBoxFrame::Sunken;
  bool contextMenu_ = true;
};

class FakeCheckBox final : public FakeControl<CheckBox> {
 public:
  FakeCheckBox(FakeUi& ui, WindowId container, const Placement& where, const std::u16string& caption)
      : FakeControl(ui, container, where, caption) {}

 protected:
  bool StoredCheck() const override { return checked_; }
  void StoreCheck(bool checked) override { checked_ = checked; }
  // An automatic check box toggles, then tells its parent.
  void Clicked() override {
    checked_ = !checked_;
    bool checked = checked_;
    Raise(on.Toggled, checked);
  }

 private:
  bool checked_ = false;
};

class FakeComboBox final : public FakeControl<ComboBox> {
 public:
  FakeComboBox(FakeUi& ui, WindowId container, const Placement& where) : FakeControl(ui, container, where, u"") {}

  std::u16string Text() const override { return index_ < 0 ? u"" : items_[static_cast<std::size_t>(index_)]; }
  void SetText(const std::u16string&) override {}  // a selection-only list has no text of its own
  void AddItem(const std::u16string& item) override { items_.push_back(item); }
  void SetItem(int index, const std::u16string& item) override {
    if (index >= 0 && index < ItemCount()) items_[static_cast<std::size_t>(index)] = item;
  }
  // As the system's list does: the selection goes with its entry, and the
  // entries after it move up.
  void RemoveItem(int index) override {
    if (index < 0 || index >= ItemCount()) return;
    items_.erase(items_.begin() + index);
    if (index == index_) index_ = -1;
    else if (index < index_) --index_;
  }
  void Clear() override {
    items_.clear();
    index_ = -1;
  }
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  std::u16string Item(int index) const override {
    return index < 0 || index >= ItemCount() ? u"" : items_[static_cast<std::size_t>(index)];
  }
  void UserSelects(int index) override {
    if (index < 0 || index >= ItemCount()) return;
    index_ = index;
    Raise(on.SelectionChanged);
  }

 protected:
  int StoredIndex() const override { return index_; }
  void StoreIndex(int index) override { index_ = index < -1 || index >= ItemCount() ? -1 : index; }

 private:
  std::vector<std::u16string> items_;
  int index_ = -1;
};

class FakeButton final : public FakeControl<Button> {
 public:
  using FakeControl::FakeControl;

 protected:
  void Clicked() override { Raise(on.Clicked); }
};

class FakeLabel final : public FakeControl<Label> {
 public:
  using FakeControl::FakeControl;

 protected:
  bool TakesFocus() const override { return false; }
  void Clicked() override { Raise(on.Clicked); }
};

class FakeLine final : public FakeControl<Line> {
 public:
  FakeLine(FakeUi& ui, WindowId container, const Line::Ends& ends, const LineOptions& options)
      : FakeControl(ui, container, Placement{}, u""), ends_(ends), width_(options.widthPixels) {
    SetForeColor(options.color);
  }
  Ends ends() const override { return ends_; }
  void SetEnds(const Ends& ends) override { ends_ = ends; }
  int BorderWidth() const override { return width_; }

 protected:
  bool TakesFocus() const override { return false; }

 private:
  Ends ends_;
  int width_;
};

class FakePanel final : public FakeControl<Panel> {
 public:
  FakePanel(FakeUi& ui, WindowId container, const Placement& where) : FakeControl(ui, container, where, u"") {}

  std::unique_ptr<TextBox> AddTextBox(const Placement& where, const TextBoxOptions& options) override {
    return std::make_unique<FakeTextBox>(ui_, id(), where, options);
  }
  std::unique_ptr<CheckBox> AddCheckBox(const Placement& where, const std::u16string& caption) override {
    return std::make_unique<FakeCheckBox>(ui_, id(), where, caption);
  }
  std::unique_ptr<ComboBox> AddComboBox(const Placement& where) override {
    return std::make_unique<FakeComboBox>(ui_, id(), where);
  }
  std::unique_ptr<Button> AddButton(const Placement& where, const std::u16string& caption) override {
    return std::make_unique<FakeButton>(ui_, id(), where, caption);
  }
  std::unique_ptr<Label> AddLabel(const Placement& where, const std::u16string& caption, Alignment) override {
    return std::make_unique<FakeLabel>(ui_, id(), where, caption);
  }
  std::unique_ptr<Line> AddLine(const Line::Ends& ends, const LineOptions& options) override {
    return std::make_unique<FakeLine>(ui_, id(), ends, options);
  }
  std::unique_ptr<Panel> AddPanel(const Placement& where) override {
    return std::make_unique<FakePanel>(ui_, id(), where);
  }
  Dip InnerWidth() const override { return placement().width; }
  Dip InnerHeight() const override { return placement().height; }
  FakeUi& ui() { return ui_; }

 protected:
  bool TakesFocus() const override { return false; }
};

class FakeMenu final : public Menu {
 public:
  MenuItem& AddItem(const std::u16string& caption) override {
    entries_.push_back({std::make_unique<MenuItem>(caption), nullptr});
    return *entries_.back().item;
  }
  Menu& AddSubmenu(const std::u16string& caption) override {
    entries_.push_back({std::make_unique<MenuItem>(caption), std::make_unique<FakeMenu>()});
    return *entries_.back().submenu;
  }
  void Clear() override { entries_.clear(); }
  // The item the captions lead to, through submenus; a submenu entry itself
  // is never chosen.
  MenuItem* Find(const std::vector<std::u16string>& path, std::size_t depth = 0) {
    if (depth >= path.size()) return nullptr;
    for (auto& entry : entries_) {
      if (entry.item->Caption() != path[depth]) continue;
      if (entry.submenu) return entry.submenu->Find(path, depth + 1);
      return depth + 1 == path.size() ? entry.item.get() : nullptr;
    }
    return nullptr;
  }
  std::vector<ShownMenuItem> Shown() const {
    std::vector<ShownMenuItem> shown;
    for (const auto& entry : entries_) {
      const MenuItem& item = *entry.item;
      shown.push_back({item.Caption(), item.Enabled(), item.Checked(), item.Radio(),
                       entry.submenu ? entry.submenu->Shown() : std::vector<ShownMenuItem>{}});
    }
    return shown;
  }

 private:
  struct Entry {
    std::unique_ptr<MenuItem> item;
    std::unique_ptr<FakeMenu> submenu;
  };
  std::vector<Entry> entries_;
};

class FakeWindow final : public Window {
 public:
  FakeWindow(FakeUi& ui, const WindowOptions& options)
      : panel_(ui, kNoWindow, Placement{0, 0, options.clientWidth, options.clientHeight}), caption_(options.caption) {}

  WindowId id() const override { return panel_.id(); }
  std::u16string Caption() const override { return caption_; }
  ~FakeWindow() override {
    panel_.ui().Deactivate(id());
    panel_.ui().DropPosted(id());
  }
  bool Visible() const override { return visible_; }
  void Show() override { visible_ = true; }
  void Hide() override {
    visible_ = false;
    panel_.ui().Deactivate(id());
  }
  WindowState State() const override { return state_; }
  void SetState(WindowState state) override { state_ = state; }
  // Like SetForegroundWindow: a hidden window does not come to the front.
  void Activate() override {
    if (visible_) panel_.ui().Activate(id());
  }
  void Post(std::function<void()> task) override { panel_.ui().Post(id(), std::move(task)); }
  std::unique_ptr<Menu> CreatePopupMenu() override { return std::make_unique<FakeMenu>(); }
  void PopupMenu(Menu& menu) override {
    FakeUi& ui = panel_.ui();
    auto& popup = static_cast<FakeMenu&>(menu);
    ui.RecordPopup(popup.Shown());
    MenuItem* chosen = popup.Find(ui.nextPopupChoice());
    ui.ClearPopupChoice();
    if (chosen != nullptr && chosen->Enabled()) Raise(chosen->Chosen);
  }
  void SetSessionEndBlockReason(const std::u16string& reason) override {
    panel_.ui().SetSessionEndBlockReason(id(), reason);
  }

  std::unique_ptr<TextBox> AddTextBox(const Placement& w, const TextBoxOptions& o) override {
    return panel_.AddTextBox(w, o);
  }
  std::unique_ptr<CheckBox> AddCheckBox(const Placement& w, const std::u16string& c) override {
    return panel_.AddCheckBox(w, c);
  }
  std::unique_ptr<ComboBox> AddComboBox(const Placement& w) override { return panel_.AddComboBox(w); }
  std::unique_ptr<Button> AddButton(const Placement& w, const std::u16string& c) override {
    return panel_.AddButton(w, c);
  }
  std::unique_ptr<Label> AddLabel(const Placement& w, const std::u16string& c, Alignment a) override {
    return panel_.AddLabel(w, c, a);
  }
  std::unique_ptr<Line> AddLine(const Line::Ends& e, const LineOptions& o) override { return panel_.AddLine(e, o); }
  std::unique_ptr<Panel> AddPanel(const Placement& w) override { return panel_.AddPanel(w); }
  Dip InnerWidth() const override { return panel_.InnerWidth(); }
  Dip InnerHeight() const override { return panel_.InnerHeight(); }

 private:
  FakePanel panel_;  // the client area, a panel like any other
  std::u16string caption_;
  bool visible_ = false;
  WindowState state_ = WindowState::Normal;
};

}  // namespace

std::unique_ptr<Window> FakeUi::CreateTopWindow(const WindowOptions& options) {
  auto window = std::make_unique<FakeWindow>(*this, options);
  windowOptions_[window->id()] = options;
  return window;
}

const WindowOptions* FakeUi::OptionsOf(WindowId window) const {
  auto it = windowOptions_.find(window);
  return it == windowOptions_.end() ? nullptr : &it->second;
}

void FakeUi::Deactivate(WindowId window) {
  if (activeWindow_ == window) activeWindow_ = kNoWindow;
}

void FakeUi::RunMessageLoop() {
  quitRequested_ = false;
  RunPosted();
}

void FakeUi::RunOnePosted() {
  if (posted_.empty()) return;
  std::function<void()> task = std::move(posted_.front().second);
  posted_.pop_front();
  Raise(task);
}

void FakeUi::RunPosted() {
  while (!posted_.empty()) RunOnePosted();
}

void FakeUi::DropPosted(WindowId window) {
  posted_.erase(std::remove_if(posted_.begin(), posted_.end(), [window](const auto& p) { return p.first == window; }),
                posted_.end());
}

WindowId FakeUi::Register(FakeWidget* widget, Control* control, WindowId container) {
  WindowId id = nextId_++;
  widgets_[id] = Registered{widget, control, container};
  return id;
}

void FakeUi::Forget(WindowId id) {
  widgets_.erase(id);
  if (focus_ == id) focus_ = kNoWindow;
}

void FakeUi::MoveFocus(WindowId id) {
  focus_ = id;
}

FakeWidget* FakeUi::Find(Control& control) {
  auto it = widgets_.find(control.id());
  return it == widgets_.end() || !it->second.widget->TakesInput() ? nullptr : it->second.widget;
}

void FakeUi::TrackModifier(std::int16_t key, bool down) {
  std::int16_t bit = key == 0x10 ? shift::kShift : key == 0x11 ? shift::kCtrl : key == 0x12 ? shift::kAlt : 0;
  shift_ = static_cast<std::int16_t>(down ? (shift_ | bit) : (shift_ & ~bit));
}

void FakeUi::KeyDown(Control& control, std::int16_t key) {
  TrackModifier(key, true);
  if (FakeWidget* w = Find(control)) w->UserKeyDown(key, shift_);
}

void FakeUi::KeyUp(Control& control, std::int16_t key) {
  TrackModifier(key, false);
  if (FakeWidget* w = Find(control)) w->UserKeyUp(key, shift_);
}

void FakeUi::Type(Control& control, const std::u16string& characters) {
  for (char16_t c : characters) {
    if (FakeWidget* w = Find(control)) w->UserTypes(c);
  }
}

void FakeUi::Click(Control& control) {
  if (FakeWidget* w = Find(control)) w->UserClicks();
}

void FakeUi::RightClick(Control& control) {
  if (FakeWidget* w = Find(control)) w->UserAsksContextMenu();
}

void FakeUi::Select(ComboBox& box, int index) {
  if (FakeWidget* w = Find(box)) w->UserSelects(index);
}

bool FakeUi::ContextMenuAllowed(Control& control) {
  auto it = widgets_.find(control.id());
  return it != widgets_.end() && it->second.widget->ContextMenuAllowed();
}

}  // namespace bv::platform
