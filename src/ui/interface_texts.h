#pragma once
// Every text the interface shows, byte for byte: captions, questions,
// messages and the fixed parts of those built from a name or an address.

#include <string>
#include <string_view>

#include "version.h"

namespace bv::ui::texts {

// The main window.
inline constexpr std::u16string_view kCaption = u"Brelvox";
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
// The tray icon's tip, and the title of the banner drawn without the product page.
inline constexpr std::u16string_view kNameAndVersion = u"Brelvox v" BV_VERSION_TEXT;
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

// The scheme list's menu and its messages.
inline constexpr std::u16string_view kNewScheme = u"新建方案";
inline constexpr std::u16string_view kRenameScheme = u"重命名方案";
inline constexpr std::u16string_view kDeleteScheme = u"删除方案";
inline constexpr std::u16string_view kSchemesNotWritten =
    u"方案没有能写入 bvset.ini, 什么也没有改变.\n请确认程序所在的文件夹可以写入 (不在只读的位置, 文件没有设为只读).";
inline std::u16string DeleteSchemeQuestion(const std::u16string& name) { return u"确定要删除方案「" + name + u"」吗?"; }
inline constexpr std::u16string_view kSchemeNameEmpty = u"方案名称不能为空, 请输入一个名称.";
inline constexpr std::u16string_view kSchemeNameTooLong = u"方案名称最多 32 个字, 请改短一些.";
inline constexpr std::u16string_view kSchemeNameLineBreak = u"方案名称不能换行, 请写在一行之内.";
inline std::u16string SchemeNameTaken(std::u16string_view name) {
  return u"已经有一个叫「" + std::u16string(name) + u"」的方案了, 请换一个名称.";
}

// Each followed by an address: the drawn banner's link, the command reference window's caption.
inline constexpr std::u16string_view kBannerLinkLead = u"欢迎加入 Brelvox 玩家社区: ";
inline constexpr std::u16string_view kCommandReferenceCaptionLead = u"魔兽争霸/各类RPG地图 - 常用命令大全 Welcome to ";

}  // namespace bv::ui::texts
