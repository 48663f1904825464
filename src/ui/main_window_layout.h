#pragma once
// Where everything of the main window sits, in the designer's twips, and how
// it looks. Positions inside the content panel are relative to it.

#include "hotkey/hotkey_control.h"
#include "platform/ui.h"
#include "ui/twips.h"

namespace bv::ui::layout {

using platform::Color;
using platform::Placement;

inline constexpr platform::Dip kClientWidth = FromTwips(6960), kClientHeight = FromTwips(7485);
inline constexpr Color kWindowBack = 0x00FEFBEF;
inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kRed = 0x000000FF;
inline constexpr Color kHintText = 0x00AE7C13;
inline constexpr Color kSchemeListBack = 0x00E66C2B;
inline constexpr Color kSlotHotkeyText = hotkey::kBoxTextColor;
inline constexpr Color kFrameLine = 0x00F9DD9D;
inline constexpr int kFrameLineWidth = 2;  // the screen's pixels, at any DPI

// Directly in the window.
inline constexpr Placement kBannerPanel = PlacedInTwips(0, 0, 7050, 885);
inline constexpr Placement kContentPanel = PlacedInTwips(150, 1050, 6645, 5835);
inline constexpr Placement kCommandsButton = PlacedInTwips(1230, 6990, 2385, 375);
inline constexpr Placement kToTrayButton = PlacedInTwips(3720, 6990, 1515, 375);
inline constexpr Placement kExitButton = PlacedInTwips(5340, 6990, 1455, 375);
// Beyond the right edge: it holds the focus at start without being seen.
inline constexpr Placement kFocusHolder = PlacedInTwips(9990, 5640, 4815, 465);

// Inside the content panel.
inline constexpr Placement kShoutingSwitch = PlacedInTwips(210, 180, 3375, 315);
inline constexpr Placement kSaveButton = PlacedInTwips(3780, 160, 1095, 315);
inline constexpr Placement kSchemeList = PlacedInTwips(4950, 180, 1545, 300);
inline constexpr Placement kMultiLineHint = PlacedInTwips(210, 660, 6285, 225);
inline constexpr Placement kAllPlayersHint = PlacedInTwips(210, 960, 6315, 225);
inline constexpr Placement kHotkeyColumnLabel = PlacedInTwips(270, 1380, 975, 225);
inline constexpr Placement kTextColumnLabel = PlacedInTwips(1470, 1380, 4845, 225);
inline constexpr Placement kCommunityLink = PlacedInTwips(120, 5490, 6435, 225);
inline constexpr Twips kSlotTop = 1650, kSlotPitch = 480;
inline constexpr Placement SlotHotkey(int slot) { return PlacedInTwips(180, kSlotTop + kSlotPitch * (slot - 1), 1035, 285); }
inline constexpr Placement SlotText(int slot) { return PlacedInTwips(1470, kSlotTop + kSlotPitch * (slot - 1), 5000, 285); }

// The frame lines before the load lays them along the content panel's edges.
inline constexpr platform::Line::Ends kFrameLeft = EndsInTwips(0, 0, 0, 4020);
inline constexpr platform::Line::Ends kFrameTop = EndsInTwips(0, 0, 8100, 0);
inline constexpr platform::Line::Ends kFrameBottom = EndsInTwips(0, 5910, 8100, 5910);
inline constexpr platform::Line::Ends kFrameRight = EndsInTwips(7800, 30, 7800, 4050);
inline constexpr platform::Dip kFrameInset = FromTwips(8);

// Fonts: the switch's own, the slot keys', and everyone else's.
inline const platform::Font kSwitchFont{u"宋体", 10.5, false, false, true, 134};
inline const platform::Font kSlotHotkeyFont{u"宋体", 9, false, false, false, 134};
inline const platform::Font kWindowFont{u"宋体", 9, false, false, false, 134};

}  // namespace bv::ui::layout
