#pragma once
// The sections and keys of bvset.ini that the main window reads and writes,
// and the hotkey controls' section as the tests look at it (the controls
// name their own keys from their properties).

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace bv::settings {

inline constexpr std::u16string_view kIniFileName = u"bvset.ini";
// A file beside the program: one separator between folder and name, also
// where the folder is a drive's root ("D:\\").
std::u16string PathBesideProgram(platform::FileSystem& files, std::u16string_view fileName);
// bvset.ini beside the program.
std::u16string SettingsFilePath(platform::FileSystem& files);

// Scheme list: section "喊话", count "Num", names "xm1", "xm2", ...
inline constexpr std::u16string_view kSchemesSection = u"喊话";
inline constexpr std::u16string_view kSchemeCountKey = u"Num";
inline constexpr std::u16string_view kDefaultSchemeCount = u"5";
// A hand-edited count larger than this is read as this, so that a typo
// cannot make the start-up read and write names for ever.
inline constexpr int kMaxSchemeCount = 1000;

// Where the hotkeys shout: section "Brelvox", key "OnlyInGame".
inline constexpr std::u16string_view kProgramSection = u"Brelvox";
inline constexpr std::u16string_view kOnlyInGameKey = u"OnlyInGame";

// The scheme hotkeys' names, which begin their keys in section "Brelvox"
// as a slot's name does in "VKCFG": "PrevSchemeText", "PrevSchemeKeyCode",
// "PrevSchemeModKeyCode", and the same after "NextScheme".
inline constexpr std::u16string_view kPreviousSchemeKeyName = u"PrevScheme";
inline constexpr std::u16string_view kNextSchemeKeyName = u"NextScheme";

// Hotkey combinations: section "VKCFG", keys "S1Text", "S1KeyCode", ...
inline constexpr std::u16string_view kHotkeySection = u"VKCFG";

// Numbers inside names: plain decimal digits, no sign, blank or leading zero.
std::u16string Decimal(int n);

std::u16string SchemeNameKey(int scheme);      // "xm" + n
std::u16string DefaultSchemeName(int scheme);  // "喊话方案" + n
std::u16string SchemeSection(int scheme);      // "HH" + n
std::u16string SlotTextKey(int slot);          // "N" + k
// "S" + k: the name of the slot's hotkey control, which begins its keys in
// the hotkey section ("S1Text", "S1KeyCode", ...).
std::u16string SlotHotkeyName(int slot);

// The scheme count from the value of "Num": its leading decimal digits, 0
// when it has none ("-2", "abc"), at most kMaxSchemeCount.
int SchemeCount(std::u16string_view value);

}  // namespace bv::settings
