#pragma once
// The hotkey control: a text box that captures a key combination when the
// user presses it, shows it ("Ctrl + F1", "无" for none), registers it
// system-wide under an id of the program's hidden hotkey window and raises
// HotKeyPressed when it is pressed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hotkey/control_host.h"
#include "hotkey/window_bindings.h"
#include "platform/desktop.h"
#include "settings/ini_routines.h"
#include "texts/interface_texts.h"

namespace bv::hotkey {

// The text box's colours from its creation, until the host's stored set says otherwise.
constexpr platform::Color kBoxBackColor = 0x00FFFFFF;
constexpr platform::Color kBoxTextColor = 0x00404040;


// Failure of a property write; the number is the one the host reports.
enum class PropertyStatus { Done = 0, NotAtRunTime = 382 };

struct HotKeyEvents {
  std::function<void()> HotKeyPressed;
  // The player has settled on another combination in the box (or on none).
  std::function<void()> CombinationChanged;
};

class HotkeyControl {
 public:
  // Places the control's text box in parent. The host then calls either
  // InitProperties (a new placement) or ReadProperties (loading).
  HotkeyControl(platform::Desktop& desktop, settings::IniRoutines& ini, ControlHost& host, platform::Container& parent,
           const platform::Placement& where);
  ~HotkeyControl();
  HotkeyControl(const HotkeyControl&) = delete;
  HotkeyControl& operator=(const HotkeyControl&) = delete;

  HotKeyEvents on;

  // --- host calls; the property set's in form_contract.cpp ---
  void InitProperties();
  void ReadProperties(const StoredProperties& stored);
  void WriteProperties(StoredProperties& stored) const;
  void Move(const platform::Placement& where);  // the text box fills the control

  // --- the combination ---
  std::u16string Text() const;
  std::int32_t KeyCode() const { return keyCode_; }
  std::int32_t ModKeyCode() const { return modKeyCode_; }
  // A main key is assigned: the combination can be registered.
  bool HasCombination() const { return keyCode_ != 0; }
  bool HotKeyEnabled() const { return hotKeyEnabled_; }
  // Registers or releases the combination. A refusal is told to the player
  // at once; the combination stays as it is, shown and stored, for a later
  // try.
  void SetHotKeyEnabled(bool enabled);
  // As SetHotKeyEnabled(true), but a refusal is left to the caller to tell,
  // so that one message covers several controls.
  platform::HotKeyRegistration TryEnable();
  void TellConflict();
  void RaiseEvents();
  void SaveSettings();

  // --- standing by: released for a while, HotKeyEnabled still true ---
  // From now on, until switched off or StopCatching, where the combination
  // belongs is also decided at each press by belongsHere (asked on another
  // thread, at the press): let go, a press where it belongs is caught and
  // raised as HotKeyPressed all the same; registered, a press where it does
  // not belong lets it go and reaches the window in front.
  void CatchWhere(platform::BelongsHere belongsHere);
  void StopCatching();
  // Lets go of the registered combination without a word.
  void StandBy();
  // Registers a standing-by combination again, without a word: a refusal
  // keeps the combination and leaves it standing by for the next try.
  // Registered when the combination is live afterwards; otherwise Conflict
  // (another program holds it) or Failed (not enabled at all, or refused
  // for another reason).
  platform::HotKeyRegistration Resume();

  // --- appearance, handed through to the text box (form_contract.cpp) ---
  platform::Color BackColor() const;
  void SetBackColor(platform::Color color);
  platform::Color ForeColor() const;
  void SetForeColor(platform::Color color);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  platform::Font Font() const;
  void SetFont(const platform::Font& font);
  // A designer's two settings for the text box's frame: BorderStyle 0 none,
  // 1 a single line; Appearance 0 flat, 1 sunken.
  std::int32_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(std::int32_t style);
  std::int32_t Appearance() const { return appearance_; }
  void SetAppearance(std::int32_t appearance);
  std::u16string ToolTipText() const;
  void SetToolTipText(const std::u16string& text);

  // --- where the combination is stored; written only in design mode (form_contract.cpp) ---
  std::u16string INIFileName() const { return iniFileName_; }
  [[nodiscard]] PropertyStatus SetINIFileName(const std::u16string& name);
  std::int32_t SettingLocation() const { return settingLocation_; }
  [[nodiscard]] PropertyStatus SetSettingLocation(std::int32_t location);
  std::u16string RegKeyName() const { return regKeyName_; }
  [[nodiscard]] PropertyStatus SetRegKeyName(const std::u16string& name);

 private:
  friend class HotKeyAttachment;

  // Capture
  void TextKeyDown(std::int16_t& keyCode, std::int16_t& shift);
  void TextKeyUp(std::int16_t keyCode);
  void CaretToEnd();
  void RestoreBeforeModifiers();
  void Settle();
  // Registration and dispatch
  unsigned RegisteredModifiers() const;
  platform::HotKeyRegistration TryRegisterHotKey();
  void ReleaseHotKey();
  void HotKeyMessage();
  void ReleaseCheck();
  void StopWaitingForRelease();
  void StartRunMode();
  int HotKeyId() const;
  // The stored combination (stored_combination.cpp)
  void LoadCombination();
  // Where it is stored, as the designer chose (form_contract.cpp)
  void OpenStore();
  std::u16string Setting(const std::u16string& suffix, const std::u16string& fallback);
  void StoreSetting(const std::u16string& suffix, const std::u16string& value);
  void ApplyFrame();

  platform::Desktop& desktop_;
  settings::IniRoutines& ini_;
  ControlHost& host_;

  bool winKeyDown_ = false;
  std::u16string iniFileName_;
  std::int32_t settingLocation_ = 0;
  std::u16string regKeyName_;
  std::int32_t borderStyle_ = 1;
  std::int32_t appearance_ = 1;
  bool hotKeyEnabled_ = false;
  bool standingBy_ = false;  // only while hotKeyEnabled_
  bool caught_ = false;      // only while hotKeyEnabled_
  platform::BelongsHere belongsHere_;
  std::int32_t keyCode_ = 0;
  std::int32_t modKeyCode_ = 0;
  // What the box showed before the modifiers now held went down; a key the
  // capture refuses brings it back.
  struct Combination {
    std::u16string text;
    std::int32_t keyCode = 0, modKeyCode = 0;
    bool operator==(const Combination& other) const {
      return text == other.text && keyCode == other.keyCode && modKeyCode == other.modKeyCode;
    }
  };
  std::optional<Combination> beforeModifiers_;
  // The combination last loaded or settled on in the box.
  Combination settled_{std::u16string(texts::kNoKey)};
  bool waitingForRelease_ = false;
  bool keySeenDown_ = false;
  unsigned quietPolls_ = 0;

  // Torn down in reverse: the id detached (its combination and timer end),
  // the text box's menu given back, the text box destroyed.
  std::unique_ptr<platform::TextBox> textBox_;  // where the combination is pressed and shown
  std::optional<TextBoxMenuOff> textBoxMenuOff_;
  std::optional<HotKeyAttachment> hotKey_;
};

}  // namespace bv::hotkey
