// The control's contract with a form designer: the two modes, the property
// set the host stores with the form, the properties that only a designer may
// set (error 382 in run mode), and the choice between the settings file and
// the per-user settings store. The run-mode path (capture, registration, the
// stored combination) lives in the other files and reads without it.
#include <string>

#include "hotkey/hotkey_control.h"
#include "settings/ini_keys.h"
#include "texts/interface_texts.h"

namespace bv::hotkey {
namespace {

constexpr char16_t kDefaultIniFile[] = u"VKCFG.ini";
constexpr char16_t kDefaultRegKey[] = u"VKCFG";
constexpr platform::Color kDefaultBackColor = platform::kSysWindowBackground;
constexpr platform::Color kDefaultForeColor = platform::kSysWindowText;
constexpr std::int16_t kDefaultBorderStyle = 1;
constexpr std::int16_t kDefaultAppearance = 1;

}  // namespace

// --- host calls --------------------------------------------------------------

void HotkeyControl::InitProperties() {
  textBox_->SetText(std::u16string(texts::kNoKey));
  iniFileName_ = kDefaultIniFile;
  settingLocation_ = 0;
  regKeyName_ = kDefaultRegKey;
}

void HotkeyControl::ReadProperties(const StoredProperties& stored) {
  platform::TextBox& box = *textBox_;
  box.SetBackColor(stored.Read("BackColor", kDefaultBackColor));
  box.SetForeColor(stored.Read("ForeColor", kDefaultForeColor));
  box.SetEnabled(stored.Read("Enabled", true));
  box.SetFont(stored.Read("Font", host_.AmbientFont()));
  borderStyle_ = stored.Read("BorderStyle", kDefaultBorderStyle);
  appearance_ = stored.Read("Appearance", kDefaultAppearance);
  ApplyFrame();
  box.SetToolTipText(stored.Read("ToolTipText", std::u16string()));
  iniFileName_ = stored.Read("INIFileName", std::u16string(kDefaultIniFile));
  settingLocation_ = stored.Read("SettingLocation", std::int32_t{0});
  regKeyName_ = stored.Read("RegKeyName", std::u16string(kDefaultRegKey));

  if (!host_.UserMode()) {
    box.SetText(stored.Read("Text", std::u16string(texts::kNoKey)));
    return;
  }
  StartRunMode();
  LoadCombination();
}

void HotkeyControl::WriteProperties(StoredProperties& stored) const {
  const platform::TextBox& box = *textBox_;
  stored.Write("BackColor", box.BackColor(), kDefaultBackColor);
  stored.Write("ForeColor", box.ForeColor(), kDefaultForeColor);
  stored.Write("Enabled", box.Enabled(), true);
  stored.Write("Font", box.font(), host_.AmbientFont());
  stored.Write("BorderStyle", static_cast<std::int16_t>(borderStyle_), kDefaultBorderStyle);
  stored.Write("Appearance", static_cast<std::int16_t>(appearance_), kDefaultAppearance);
  stored.Write("ToolTipText", box.ToolTipText(), std::u16string());
  stored.Write("INIFileName", iniFileName_, std::u16string(kDefaultIniFile));
  stored.Write("SettingLocation", settingLocation_, std::int32_t{0});
  stored.Write("RegKeyName", regKeyName_, std::u16string(kDefaultRegKey));
}

// --- where the combination is stored --------------------------------------

// The settings file's routines are shared: the path is set again before each load.
void HotkeyControl::OpenStore() {
  if (settingLocation_ == 0) ini_.SetIniFile(iniFileName_);
}

std::u16string HotkeyControl::Setting(const std::u16string& suffix, const std::u16string& fallback) {
  const std::u16string section(settings::kHotkeySection), key = host_.ControlName() + suffix;
  if (settingLocation_ == 0) return ini_.ReadIni(section, key, fallback);
  return desktop_.userSettings().Read(regKeyName_, section, key, fallback);
}

void HotkeyControl::StoreSetting(const std::u16string& suffix, const std::u16string& value) {
  const std::u16string section(settings::kHotkeySection), key = host_.ControlName() + suffix;
  if (settingLocation_ == 0) ini_.WriteIni(section, key, value);
  else desktop_.userSettings().Write(regKeyName_, section, key, value);
}

// --- appearance ----------------------------------------------------------------

platform::Color HotkeyControl::BackColor() const { return textBox_->BackColor(); }
void HotkeyControl::SetBackColor(platform::Color color) {
  textBox_->SetBackColor(color);
  host_.PropertyChanged("BackColor");
}
platform::Color HotkeyControl::ForeColor() const { return textBox_->ForeColor(); }
void HotkeyControl::SetForeColor(platform::Color color) {
  textBox_->SetForeColor(color);
  host_.PropertyChanged("ForeColor");
}
bool HotkeyControl::Enabled() const { return textBox_->Enabled(); }
void HotkeyControl::SetEnabled(bool enabled) {
  textBox_->SetEnabled(enabled);
  host_.PropertyChanged("Enabled");
}
platform::Font HotkeyControl::Font() const { return textBox_->font(); }
void HotkeyControl::SetFont(const platform::Font& font) {
  textBox_->SetFont(font);
  host_.PropertyChanged("Font");
}
void HotkeyControl::SetBorderStyle(std::int32_t style) {
  borderStyle_ = static_cast<std::int16_t>(style);
  ApplyFrame();
  host_.PropertyChanged("BorderStyle");
}
void HotkeyControl::SetAppearance(std::int32_t appearance) {
  appearance_ = static_cast<std::int16_t>(appearance);
  ApplyFrame();
  host_.PropertyChanged("Appearance");
}
// A single border is sunken when three-dimensional, a plain line when flat.
void HotkeyControl::ApplyFrame() {
  using platform::TextBoxFrame;
  textBox_->SetFrame(borderStyle_ == 0 ? TextBoxFrame::None : appearance_ == 0 ? TextBoxFrame::Line : TextBoxFrame::Sunken);
}
std::u16string HotkeyControl::ToolTipText() const { return textBox_->ToolTipText(); }
void HotkeyControl::SetToolTipText(const std::u16string& text) {
  textBox_->SetToolTipText(text);
  host_.PropertyChanged("ToolTipText");
}

// --- design-time settings ------------------------------------------------------

PropertyStatus HotkeyControl::SetINIFileName(const std::u16string& name) {
  if (host_.UserMode()) return PropertyStatus::NotAtRunTime;
  iniFileName_ = name;
  ini_.SetIniFile(name);
  host_.PropertyChanged("INIFileName");
  return PropertyStatus::Done;
}

PropertyStatus HotkeyControl::SetSettingLocation(std::int32_t location) {
  if (host_.UserMode()) return PropertyStatus::NotAtRunTime;
  settingLocation_ = location;
  host_.PropertyChanged("SettingLocation");
  return PropertyStatus::Done;
}

PropertyStatus HotkeyControl::SetRegKeyName(const std::u16string& name) {
  if (host_.UserMode()) return PropertyStatus::NotAtRunTime;
  regKeyName_ = name;
  host_.PropertyChanged("RegKeyName");
  return PropertyStatus::Done;
}

}  // namespace bv::hotkey
