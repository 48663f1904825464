#pragma once
// Where everything of the main window sits, in twips, and how it looks.
// Positions inside the content panel are relative to it.

#include "hotkey/hotkey_control.h"
#include "platform/ui.h"
#include "ui/slots.h"
#include "window_colours.h"  // made from ui/window_colours.cmake: kWhite, kHintText, kSchemeListBack

namespace bv::ui::layout {

using platform::Color;
using platform::Placement;

inline constexpr Color kWindowBack = 0x00FEFBEF;
inline constexpr Color kRed = 0x000000FF;
inline constexpr Color kSlotHotkeyText = hotkey::kBoxTextColor;
inline constexpr Color kFrameLine = 0x00F9DD9D;
inline constexpr int kFrameLineWidth = 2;  // pixels

// Inside the content panel, from the top down: the switch and the schemes,
// the hints, the column captions, a row for each slot, the community link.
inline constexpr Placement kShoutingSwitch{210, 180, 3375, 315};
inline constexpr Placement kSaveButton{3780, 160, 1095, 315};
inline constexpr Placement kSchemeList{4950, 180, 1545, 300};
inline constexpr Placement kMultiLineHint{210, 660, 6285, 225};
inline constexpr Placement kAllPlayersHint{210, 960, 6315, 225};
inline constexpr Placement kHotkeyColumnLabel{270, 1380, 975, 225};
inline constexpr Placement kTextColumnLabel{1470, 1380, 4845, 225};
inline constexpr platform::Twips kSlotTop = 1650, kSlotPitch = 480;
inline constexpr platform::Twips SlotRowTop(int slot) { return kSlotTop + kSlotPitch * (slot - 1); }
inline constexpr Placement SlotHotkey(int slot) { return {180, SlotRowTop(slot), 1035, 285}; }
inline constexpr Placement SlotText(int slot) { return {1470, SlotRowTop(slot), 5000, 285}; }
// In the row after the last slot's.
inline constexpr Placement kCommunityLink{120, SlotRowTop(kSlots + 1), 6435, 225};

// Directly in the window: the banner across the top, the content panel
// down to a margin below the link, the buttons below it.
inline constexpr Placement kBannerPanel{0, 0, 7050, 885};
inline constexpr Placement kContentPanel{150, 1050, 6645, kCommunityLink.top + kCommunityLink.height + 120};
inline constexpr platform::Twips kButtonTop = kContentPanel.top + kContentPanel.height + 105, kButtonHeight = 375;
inline constexpr Placement kCommandsButton{1230, kButtonTop, 2385, kButtonHeight};
inline constexpr Placement kToTrayButton{3720, kButtonTop, 1515, kButtonHeight};
inline constexpr Placement kExitButton{5340, kButtonTop, 1455, kButtonHeight};
inline constexpr platform::Twips kClientWidth = 6960, kClientHeight = kButtonTop + kButtonHeight + 120;
// Beyond the right edge: it holds the focus at start without being seen.
inline constexpr Placement kFocusHolder{9990, 5640, 4815, 465};

// The frame lines before the load lays them along the content panel's edges.
inline constexpr platform::Line::Ends kFrameLeft{0, 0, 0, 4020};
inline constexpr platform::Line::Ends kFrameTop{0, 0, 8100, 0};
inline constexpr platform::Line::Ends kFrameBottom{0, 5910, 8100, 5910};
inline constexpr platform::Line::Ends kFrameRight{7800, 30, 7800, 4050};
inline constexpr platform::Twips kFrameInset = 8;

// Fonts: the switch's own, the slot keys', and everyone else's.
inline const platform::Font kSwitchFont{u"宋体", 10.5, false, false, true, 134};
inline const platform::Font kSlotHotkeyFont{u"宋体", 9, false, false, false, 134};
inline const platform::Font kWindowFont{u"宋体", 9, false, false, false, 134};

}  // namespace bv::ui::layout
