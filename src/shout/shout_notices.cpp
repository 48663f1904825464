#include "shout/shout_notices.h"

namespace bv::shout {

std::optional<Notice> NoticeFor(ShoutResult result) {
  const std::u16string title = u"喊话未发送";
  switch (result) {
    case ShoutResult::Elevated:
      return Notice{title, u"游戏以管理员身份运行，系统会拦截本程序发出的按键。请右键本程序，选择“以管理员身份运行”后再喊话。"};
    case ShoutResult::ClipboardBusy:
      return Notice{title, u"剪贴板被其他程序占用，喊话已取消。请关闭正在使用剪贴板的程序（如剪贴板工具）后再试。"};
    case ShoutResult::FocusLost:
      return Notice{u"喊话已中断", u"喊话途中游戏窗口失去了焦点，其余内容已停止发送。请停留在游戏窗口中再按热键。"};
    case ShoutResult::NotTaken:
      return Notice{title, u"游戏没有读取喊话文本，聊天框已关闭。请确认游戏中可以打开聊天框后再试。"};
    case ShoutResult::KeysRefused:
      return Notice{title, u"系统拒绝了本程序发出的按键。请关闭可能拦截按键的程序（如安全软件）后再试。"};
    case ShoutResult::Sent:
    case ShoutResult::Stopped:
      break;
  }
  return std::nullopt;
}

void ShoutNotices::Tell(ShoutResult result) {
  std::optional<Notice> notice = NoticeFor(result);
  if (!notice) return;
  std::uint64_t now = clock_.NowMilliseconds();
  auto last = lastShown_.find(result);
  if (last != lastShown_.end() && now - last->second < kQuietMs) return;
  lastShown_[result] = now;
  if (show_) show_(*notice);
}

}  // namespace bv::shout
