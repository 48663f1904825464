#pragma once
// ShoutMain: the program's main window. Eight slots (hotkey S<k> beside text
// T<k>), the scheme list FA with its save button, the in-game shouting switch
// KSHH, the banner panel, hint lines and the command buttons.
//
// Life: construct (creation: every control exists, each hotkey control has
// read its stored combination), attach the companions, Load(), Show(). The
// window then lives on its own events until a close that is not cancelled
// runs the unload and raises Unloaded.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hotkey/settings_routines.h"
#include "hotkey/rk_hotkey.h"
#include "platform/desktop.h"
#include "settings/hotkey_settings.h"
#include "settings/scheme_settings.h"
#include "ui/companions.h"
#include "ui/skip_and_go_on.h"

namespace bv::ui {

constexpr int kSlots = 8;

// How the window hosts each hotkey control: always running, known by its name.
class SlotHost final : public hotkey::ControlHost {
 public:
  explicit SlotHost(std::u16string name) : name_(std::move(name)) {}
  bool UserMode() const override { return true; }
  std::u16string ControlName() const override { return name_; }
  platform::Font AmbientFont() const override;
  void PropertyChanged(const std::string&) override {}

 private:
  std::u16string name_;
};

class ShoutMain {
  // First in, last out: the controls use these to the end of their lives.
  platform::Desktop& desktop_;
  settings::SchemeSettings schemeSettings_;
  settings::HotkeySettings hotkeySettings_;
  hotkey::HotkeySettingsRoutines hotkeyRoutines_;
  std::array<SlotHost, kSlots> slotHosts_;

 public:
  explicit ShoutMain(platform::Desktop& desktop);
  ~ShoutMain();
  ShoutMain(const ShoutMain&) = delete;
  ShoutMain& operator=(const ShoutMain&) = delete;

  // --- companions; stand-ins that do nothing until these are called ---
  void AttachTrayIcon(TrayIcon& tray) { tray_ = &tray; }
  void AttachWebBanner(WebBanner& banner) { banner_ = &banner; }
  void AttachCommandReference(CommandReference& reference) { commandReference_ = &reference; }

  // --- entry points ---
  void Load();
  // Shown where it was placed (centred), the focus in Text5.
  void Show();
  // Command1 and the tray menu's fexit: the command-reference window goes
  // first, then the main window closes (the guard may keep it).
  void Exit();
  // After the unload: the program decides whether it ends.
  std::function<void()> Unloaded;

  std::uint8_t Saved() const { return saved_; }
  const SkipAndGoOn& steps() const { return steps_; }

  // --- controls, in the order they are created (the tab order) ---
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::PictureBox> Picture2;  // holds the banner topweb
  std::unique_ptr<platform::TextBox> Text5;
  std::unique_ptr<platform::PictureBox> Picture1;
  std::array<std::unique_ptr<platform::TextBox>, kSlots> T;        // T[k - 1] is T<k>
  std::unique_ptr<platform::CheckBox> KSHH;
  std::array<std::unique_ptr<hotkey::RKHotKey>, kSlots> S;         // S[k - 1] is S<k>
  std::unique_ptr<platform::ComboBox> FA;
  std::unique_ptr<platform::Button> saves;
  std::unique_ptr<platform::Label> Label1, Label2, Label3, Label4, Label5;
  std::unique_ptr<platform::Line> Line1, Line2, Line3, Line4;
  std::unique_ptr<platform::Button> Command1, Command2, Command3;
  std::unique_ptr<platform::Menu> rmenu;
  platform::MenuItem* showform = nullptr;
  platform::MenuItem* fexit = nullptr;

 private:
  void CreateControls();
  void CreateSlots();
  void CreateTrayMenu();
  void WireEvents();

  // Window
  void Form_QueryUnload(bool& cancel);
  void Form_Unload();
  void LayFrameLines();
  // Slots
  void HotKeyPressed(int slot);
  // Schemes and texts
  void FillSchemeList();
  void FA_Click();
  void SlotText_Change();
  void saves_Click();
  // Switch
  void KSHH_Click();

  NoTrayIcon noTray_;
  NoWebBanner noBanner_;
  NoCommandReference noCommandReference_;
  TrayIcon* tray_ = &noTray_;
  WebBanner* banner_ = &noBanner_;
  CommandReference* commandReference_ = &noCommandReference_;

  SkipAndGoOn steps_;
  std::uint8_t saved_ = 0;
};

}  // namespace bv::ui
