#pragma once
// How the main window's Windows tests and its screenshots start it: from a
// prepared settings file (three schemes, texts in the first, one slot's
// hotkey and the next scheme's assigned), then given time to paint.
#include <windows.h>

#include <string>

#include "platform/desktop.h"

namespace bv::ui::test {

constexpr char16_t kPrepared[] =
    u"[喊话]\r\nNum=3\r\nxm1=进攻\r\nxm2=防守\r\nxm3=偷袭\r\n"
    u"[HH1]\r\nN1=冲啊\r\nN2=SY|大家好/kq/一起上\r\nN3=\r\nN4=\r\nN5=\r\nN6=\r\nN7=\r\nN8=最后一条\r\n"
    u"[VKCFG]\r\nS1Text=Ctrl + F1\r\nS1KeyCode=112\r\nS1ModKeyCode=2\r\n"
    u"[Brelvox]\r\nNextSchemeText=Ctrl + F10\r\nNextSchemeKeyCode=121\r\nNextSchemeModKeyCode=2\r\n";

inline platform::WriteOutcome WritePreparedSettings(platform::Desktop& desktop) {
  std::u16string text(kPrepared);
  platform::Bytes bytes(text.size() * 2 + 1);
  bytes.resize(desktop.text().WideToMultiByte(platform::kCodePageGbk, text, bytes.data(), bytes.size()));
  return desktop.files().ReplaceWholeFile(desktop.files().ProgramFolder() + u"\\bvset.ini", bytes);
}

// The banner and the controls paint over several rounds of messages.
inline void PumpFor(DWORD milliseconds) {
  DWORD end = ::GetTickCount() + milliseconds;
  while (::GetTickCount() < end) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::Sleep(10);
  }
}

}  // namespace bv::ui::test
