#pragma once
// Every text the interface shows, byte for byte: captions, questions,
// messages and the fixed parts of those built from a name or an address.
// The file is UTF-8; the compilers are told so (/utf-8 for MSVC).

#include <cstddef>
#include <string>
#include <string_view>

#include "version.h"

namespace bv::texts {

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
// A combination set in a hotkey box that could not be written (a read-only
// bvset.ini, say): it holds for this run only.
inline constexpr std::u16string_view kHotkeyNotStored =
    u"无法把快捷键写入 bvset.ini, 这次运行中有效, 下次启动时将恢复原来的快捷键。";
// Balloons of the game-only mode: a combination another program took while
// the game was in the background (after its name), and a system that does
// not report the foreground.
inline constexpr std::u16string_view kTakenTitle = u"喊话热键被占用";
inline constexpr std::u16string_view kTakenText =
    u" 已被其他程序占用, 在魔兽争霸中按下不会喊话。关闭占用它的程序后切换一次窗口即可恢复。";
// The same for the scheme hotkeys.
inline constexpr std::u16string_view kSchemeKeyTakenTitle = u"方案热键被占用";
inline constexpr std::u16string_view kSchemeKeyTakenText =
    u" 已被其他程序占用, 在魔兽争霸中按下不会切换方案。关闭占用它的程序后切换一次窗口即可恢复。";
inline constexpr std::u16string_view kCannotFollowTitle = u"无法只在魔兽争霸窗口中喊话";
inline constexpr std::u16string_view kCannotFollowText = u"系统不报告前台窗口的变化, 喊话热键在所有窗口中有效。";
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
// Followed by its number: the name of a scheme the file gives none, and the one proposed for a new scheme.
inline constexpr std::u16string_view kDefaultSchemeNameLead = u"喊话方案";
inline constexpr std::u16string_view kSchemeNameEmpty = u"方案名称不能为空, 请输入一个名称.";
inline constexpr std::u16string_view kSchemeNameTooLong = u"方案名称最多 32 个字, 请改短一些.";
inline constexpr std::u16string_view kSchemeNameLineBreak = u"方案名称不能换行, 请写在一行之内.";
inline std::u16string SchemeNameTaken(std::u16string_view name) {
  return u"已经有一个叫「" + std::u16string(name) + u"」的方案了, 请换一个名称.";
}

// Schemes switched without the window: the tray menu's submenu and its last
// entry past the schemes it lists, the dialog of the two scheme hotkeys, and
// what the player hears and sees of a switch, over the game too.
inline constexpr std::u16string_view kSwitchSchemeMenu = u"切换方案";
inline constexpr std::u16string_view kMoreSchemes = u"更多…";
inline constexpr std::u16string_view kSchemeKeysItem = u"方案热键…";
inline constexpr std::u16string_view kSchemeKeysCaption = u"方案热键";
inline constexpr std::u16string_view kPreviousScheme = u"上一个方案";
inline constexpr std::u16string_view kNextScheme = u"下一个方案";
inline constexpr std::u16string_view kSchemeKeysHint =
    u"开启游戏中喊话后, 在游戏里按下即可切换方案, 到头后从另一头接着切换。喊话开启时不能修改。";
inline constexpr std::u16string_view kCloseButton = u"关闭";
inline constexpr std::u16string_view kSchemeOnTitle = u"已切换方案";
inline constexpr std::u16string_view kSchemeNotSwitchedTitle = u"没有切换方案";
inline constexpr std::u16string_view kUnsavedNotSwitched = u"当前方案的修改还未保存，没有切换。请先回到 Brelvox 窗口保存或放弃修改。";
inline constexpr std::u16string_view kQuestionOpenNotSwitched = u"Brelvox 窗口里有一个提问还没有回答，没有切换。";
// The tray's tip adds the scheme the boxes hold, on a line of its own.
inline constexpr std::u16string_view kTipSchemeLead = u"\n方案: ";

// Sharing a scheme as text: the scheme list's menu items, the lines of the
// text, and the messages of a paste.
inline constexpr std::u16string_view kCopyScheme = u"复制方案";
inline constexpr std::u16string_view kPasteScheme = u"粘贴为新方案";
inline constexpr std::u16string_view kSharedSchemeHeader = u"Brelvox 方案: ";
inline constexpr std::u16string_view kSharedTextOpen = u"「";
inline constexpr std::u16string_view kSharedTextClose = u"」";
inline constexpr std::u16string_view kSchemeCopied = u"方案已复制, 可以粘贴到聊天软件里发给朋友。";
inline constexpr std::u16string_view kClipboardUnavailable = u"剪贴板被其他程序占用, 请稍后再试。";
inline constexpr std::u16string_view kNotASharedScheme =
    u"剪贴板里的文字不是 Brelvox 方案, 什么也没有改变。\n\n"
    u"方案的文字以 “Brelvox 方案: 名称” 开头, 下面是 1 到 8 的八行, 每句话写在「」里; 用 “复制方案” 得到的就是这样的文字。";
inline constexpr std::u16string_view kTooManySchemes = u"方案已经达到 1000 个, 不能再添加。请先删除不用的方案。";

// The hotkey control, when the system refuses its combination (with kErrorTitle).
inline constexpr std::u16string_view kHotkeyConflict = u"热键冲突，请换一个热键。";
// What a hotkey box shows (and bvset.ini stores): no combination, or the
// modifiers held, in this order, before the key's name ("Ctrl + F1").
inline constexpr std::u16string_view kNoKey = u"无";
inline constexpr std::u16string_view kWinPrefix = u"Win + ";
inline constexpr std::u16string_view kCtrlPrefix = u"Ctrl + ";
inline constexpr std::u16string_view kAltPrefix = u"Alt + ";
inline constexpr std::u16string_view kShiftPrefix = u"Shift + ";

// The notices of a shout that did not reach the game, in a balloon from the tray icon.
inline constexpr std::u16string_view kShoutNotSentTitle = u"喊话未发送";
inline constexpr std::u16string_view kShoutInterruptedTitle = u"喊话已中断";
inline constexpr std::u16string_view kShoutGameElevated =
    u"游戏以管理员身份运行，系统会拦截本程序发出的按键。请右键本程序，选择“以管理员身份运行”后再喊话。";
inline constexpr std::u16string_view kShoutClipboardBusy =
    u"剪贴板被其他程序占用，喊话已取消。请关闭正在使用剪贴板的程序（如剪贴板工具）后再试。";
inline constexpr std::u16string_view kShoutFocusLost =
    u"喊话途中游戏窗口失去了焦点，其余内容已停止发送。请停留在游戏窗口中再按热键。";
inline constexpr std::u16string_view kShoutNotTaken =
    u"游戏没有读取喊话文本，聊天框已关闭。请确认游戏中可以打开聊天框后再试。";
inline constexpr std::u16string_view kShoutKeysRefused =
    u"系统拒绝了本程序发出的按键。请关闭可能拦截按键的程序（如安全软件）后再试。";
inline constexpr std::u16string_view kShoutTooLongTitle = u"喊话内容过长";
// With the most lines one shout sends.
inline std::u16string ShoutTooLong(std::size_t lines) {
  const std::string n = std::to_string(lines);
  const std::u16string count(n.begin(), n.end());
  return u"一次喊话最多发送 " + count + u" 行, 只发送了前 " + count + u" 行。请用 /kq/ 少分几行, 或分成几个快捷键。";
}

// The scheme name dialog's buttons.
inline constexpr std::u16string_view kOkButton = u"确定";
inline constexpr std::u16string_view kCancelButton = u"取消";

// A second copy started while the first one's window cannot be found.
inline constexpr std::u16string_view kFirstCopyUnreachable =
    u"另一个 Brelvox 似乎正在运行, 但找不到它的窗口。请关闭它后再启动; 若仍然如此, 请重新启动电脑。";
// The last words of a program that must end after a fault, and the detail
// given for a lack of memory.
inline constexpr std::u16string_view kFault =
    u"Brelvox 遇到无法处理的错误，必须关闭。\n\n关闭时不会改动设置文件 bvset.ini，之前保存的内容都还在。请重新启动 Brelvox。";
inline constexpr std::u16string_view kOutOfMemory = u"内存不足";

// Each followed by an address: the drawn banner's link, the command reference window's caption.
inline constexpr std::u16string_view kBannerLinkLead = u"欢迎加入 Brelvox 玩家社区: ";
inline constexpr std::u16string_view kCommandReferenceCaptionLead = u"魔兽争霸/各类RPG地图 - 常用命令大全 Welcome to ";

}  // namespace bv::texts
