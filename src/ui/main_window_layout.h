#pragma once
// Where everything of the main window sits, in the designer's twips, and how
// it looks. Positions inside the content panel are relative to it.

#include "hotkey/hotkey_control.h"
#include "platform/ui.h"
#include "ui/slots.h"
#include "ui/twips.h"
#include "window_colours.h"  // made from ui/window_colours.cmake: kWhite, kHintText, kSchemeListBack

namespace bv::ui::layout {

using platform::Color;
using platform::Placement;

inline constexpr Color kWindowBack = 0x00FEFBEF;
inline constexpr Color kRed = 0x000000FF;
inline constexpr Color kSlotHotkeyText = hotkey::kBoxTextColor;
inline constexpr Color kFrameLine = 0x00F9DD9D;
inline constexpr int kFrameLineWidth = 2;  // the screen's pixels, at any DPI

// Inside the content panel, from the top down: the switch and the schemes,
// the hints, the column captions, a row for each slot, the community link.
inline constexpr Placement kShoutingSwitch = PlacedInTwips(210, 180, 3375, 315);
inline constexpr Placement kSaveButton = PlacedInTwips(3780, 160, 1095, 315);
inline constexpr Placement kSchemeList = PlacedInTwips(4950, 180, 1545, 300);
inline constexpr Placement kMultiLineHint = PlacedInTwips(210, 660, 6285, 225);
inline constexpr Placement kAllPlayersHint = PlacedInTwips(210, 960, 6315, 225);
inline constexpr Placement kHotkeyColumnLabel = PlacedInTwips(270, 1380, 975, 225);
inline constexpr Placement kTextColumnLabel = PlacedInTwips(1470, 1380, 4845, 225);
inline constexpr Twips kSlotTop = 1650, kSlotPitch = 480;
inline constexpr Twips SlotRowTop(int slot) { return kSlotTop + kSlotPitch * (slot - 1); }
inline constexpr Placement SlotHotkey(int slot) { return PlacedInTwips(180, SlotRowTop(slot), 1035, 285); }
inline constexpr Placement SlotText(int slot) { return PlacedInTwips(1470, SlotRowTop(slot), 5000, 285); }
// In the row after the last slot's.
inline constexpr Twips kCommunityLinkTop = SlotRowTop(kSlots + 1), kCommunityLinkHeight = 225;
inline constexpr Placement kCommunityLink = PlacedInTwips(120, kCommunityLinkTop, 6435, kCommunityLinkHeight);

// Directly in the window: the banner across the top, the content panel
// down to a margin below the link, the buttons below it.
inline constexpr Placement kBannerPanel = PlacedInTwips(0, 0, 7050, 885);
inline constexpr Twips kContentTop = 1050, kContentHeight = kCommunityLinkTop + kCommunityLinkHeight + 120;
inline constexpr Placement kContentPanel = PlacedInTwips(150, kContentTop, 6645, kContentHeight);
inline constexpr Twips kButtonTop = kContentTop + kContentHeight + 105, kButtonHeight = 375;
inline constexpr Placement kCommandsButton = PlacedInTwips(1230, kButtonTop, 2385, kButtonHeight);
inline constexpr Placement kToTrayButton = PlacedInTwips(3720, kButtonTop, 1515, kButtonHeight);
inline constexpr Placement kExitButton = PlacedInTwips(5340, kButtonTop, 1455, kButtonHeight);
inline constexpr platform::Dip kClientWidth = FromTwips(6960);
inline constexpr platform::Dip kClientHeight = FromTwips(kButtonTop + kButtonHeight + 120);
// Beyond the right edge: it holds the focus at start without being seen.
inline constexpr Placement kFocusHolder = PlacedInTwips(9990, 5640, 4815, 465);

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
