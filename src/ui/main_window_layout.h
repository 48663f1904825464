#pragma once
// Where everything of the main window sits, in twips, and how it looks.
// Positions inside the content panel are relative to it.

#include <string_view>

#include "hotkey/hotkey_control.h"
#include "platform/ui.h"
#include "version.h"

namespace bv::ui::layout {

using platform::Color;
using platform::Placement;

inline constexpr std::u16string_view kCaption = u"Brelvox";
inline constexpr platform::Twips kClientWidth = 6960, kClientHeight = 7485;
inline constexpr Color kWindowBack = 0x00FEFBEF;
inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kRed = 0x000000FF;
inline constexpr Color kHintText = 0x00AE7C13;
inline constexpr Color kSchemeListBack = 0x00E66C2B;
inline constexpr Color kSlotHotkeyText = hotkey::kBoxTextColor;
inline constexpr Color kFrameLine = 0x00F9DD9D;
inline constexpr int kFrameLineWidth = 2;  // pixels

// Directly in the window.
inline constexpr Placement kBannerPanel{0, 0, 7050, 885};
inline constexpr Placement kContentPanel{150, 1050, 6645, 5835};
inline constexpr Placement kCommandsButton{1230, 6990, 2385, 375};
inline constexpr Placement kToTrayButton{3720, 6990, 1515, 375};
inline constexpr Placement kExitButton{5340, 6990, 1455, 375};
// Beyond the right edge: it holds the focus at start without being seen.
inline constexpr Placement kFocusHolder{9990, 5640, 4815, 465};

// Inside the content panel.
inline constexpr Placement kShoutingSwitch{210, 180, 3375, 315};
inline constexpr Placement kSaveButton{3780, 160, 1095, 315};
inline constexpr Placement kSchemeList{4950, 180, 1545, 300};
inline constexpr Placement kMultiLineHint{210, 660, 6285, 225};
inline constexpr Placement kAllPlayersHint{210, 960, 6315, 225};
inline constexpr Placement kHotkeyColumnLabel{270, 1380, 975, 225};
inline constexpr Placement kTextColumnLabel{1470, 1380, 4845, 225};
inline constexpr Placement kCommunityLink{120, 5490, 6435, 225};
inline constexpr platform::Twips kSlotTop = 1650, kSlotPitch = 480;
inline constexpr Placement SlotHotkey(int slot) { return {180, kSlotTop + kSlotPitch * (slot - 1), 1035, 285}; }
inline constexpr Placement SlotText(int slot) { return {1470, kSlotTop + kSlotPitch * (slot - 1), 5000, 285}; }

// The frame lines before the load lays them along the content panel's edges.
inline constexpr platform::Line::Ends kFrameLeft{0, 0, 0, 4020};
inline constexpr platform::Line::Ends kFrameTop{0, 0, 8100, 0};
inline constexpr platform::Line::Ends kFrameBottom{0, 5910, 8100, 5910};
inline constexpr platform::Line::Ends kFrameRight{7800, 30, 7800, 4050};
inline constexpr platform::Twips kFrameInset = 8;

// Captions and texts.
inline constexpr std::u16string_view kExitButtonCaption = u"- 退出程序 -";
inline constexpr std::u16string_view kToTrayButtonCaption = u"最小化至托盘";
inline constexpr std::u16string_view kCommandsButtonCaption = u"查看各地图常用命令大全";
inline constexpr std::u16string_view kSwitchOff = u"开启游戏中喊话";
inline constexpr std::u16string_view kSwitchOn = u"恭喜, 成功开启游戏中喊话.";
inline constexpr std::u16string_view kSwitchTip = u"设置好快捷键和喊话内容后, 请点击此处开启喊话.";
inline constexpr std::u16string_view kSaveAs = u"保存为->";
inline constexpr std::u16string_view kSaveDone = u"保存成功";
inline constexpr std::u16string_view kSaveFailed = u"保存失败";
inline constexpr std::u16string_view kHotkeyColumnCaption = u"快捷键设置";
inline constexpr std::u16string_view kTextColumnCaption = u"喊话内容";
inline constexpr std::u16string_view kMultiLineHintText =
    u"- 喊话内容支持一次喊多行话, 只需要在喊话中加入 /kq/ 将要分行的分隔开";
inline constexpr std::u16string_view kAllPlayersHintText =
    u"- 所有人频道喊话, 在喊话内容前面添加 SY| 即可, 盟友频道不用添加字符.";
inline constexpr std::u16string_view kCommunityLinkCaption = u"Brelvox 下载站 · 有朋自远方来不亦乐乎! 欢迎加入 Brelvox 玩家社区";
inline constexpr std::u16string_view kShowHideCaption = u"显/隐窗口";
inline constexpr std::u16string_view kExitItemCaption = u"退出程序";
inline constexpr std::u16string_view kTrayTip = u"Brelvox v" BV_VERSION_TEXT;
// The check item of the tray menu and of the switch's own menu, and what the
// tray's tip adds for each mode.
inline constexpr std::u16string_view kGameOnlyCaption = u"只在魔兽争霸窗口中喊话";
inline constexpr std::u16string_view kTipEverywhere = u" - 在所有窗口中喊话";
inline constexpr std::u16string_view kTipGameOnly = u" - 只在魔兽争霸窗口中喊话";
inline constexpr std::u16string_view kScopeNotStored = u"无法把这项设置写入 bvset.ini, 下次启动时将恢复原来的设置。";
inline constexpr std::u16string_view kCloseQuestion = u"您的喊话文本还未保存, 是否真的要退出程序?";
inline constexpr std::u16string_view kCloseTitle = u"温馨提示";
inline constexpr std::u16string_view kSwitchSchemeQuestion = u"您的喊话文本还未保存, 是否放弃修改并切换方案?";
// Shown by the system beside the program while the end of the session waits for its question.
inline constexpr std::u16string_view kUnsavedTextsReason = u"您的喊话文本还未保存";
inline constexpr std::u16string_view kUnstorablePrefix = u"以下字符无法保存: ";
inline constexpr std::u16string_view kErrorTitle = u"错误";
// Told once, at start, about a settings file above settings::kMaxProfileFileSize.
inline constexpr std::u16string_view kFileTooLarge =
    u"设置文件 bvset.ini 超过 16 MB，太大了：Brelvox 没有读取它，也不会改动它。\n\n"
    u"本次使用默认设置运行，保存会失败。请把 bvset.ini 移走或改小后重新启动 Brelvox。";

// Fonts: the switch's own, the slot keys', and everyone else's.
inline const platform::Font kSwitchFont{u"宋体", 10.5, false, false, true, 134};
inline const platform::Font kSlotHotkeyFont{u"宋体", 9, false, false, false, 134};
inline const platform::Font kWindowFont{u"宋体", 9, false, false, false, 134};

}  // namespace bv::ui::layout
