#pragma once
// The real desktop. Construct it on the user-interface thread: the windows it
// keeps belong to that thread.

#include "platform/desktop.h"
#include "platform/win32/file_system.h"
#include "platform/win32/foreground.h"
#include "platform/win32/hotkeys.h"
#include "platform/win32/key_input.h"
#include "platform/win32/keyboard_hook.h"
#include "platform/win32/message_wait.h"
#include "platform/win32/name_dialog.h"
#include "platform/win32/services.h"
#include "platform/win32/shout_thread.h"
#include "platform/win32/target_windows.h"
#include "platform/win32/text_codec.h"
#include "platform/win32/ui.h"
#include "platform/win32/transport_clipboard.h"
#include "platform/win32/tray.h"
#include "platform/win32/shell.h"
#include "platform/win32/web_browser.h"

namespace bv::platform::win32 {

class Win32Clock final : public Clock {
 public:
  std::uint64_t NowMilliseconds() override { return PreciseMilliseconds(); }
};

class Win32Desktop final : public Desktop {
 public:
  TextCodec& text() override { return text_; }
  Clock& clock() override { return clock_; }
  ShoutThread& shoutThread() override { return shoutThread_; }
  KeyInput& keyInput() override { return keyInput_; }
  TransportClipboard& transportClipboard() override { return transportClipboard_; }
  TargetWindows& targetWindows() override { return targetWindows_; }
  FileSystem& files() override { return files_; }
  Ui& ui() override { return ui_; }
  HotKeys& hotkeys() override { return hotkeys_; }
  MessageBoxes& messageBoxes() override { return messageBoxes_; }
  NameDialogs& nameDialogs() override { return nameDialogs_; }
  KeyNames& keyNames() override { return keyNames_; }
  UserSettings& userSettings() override { return userSettings_; }
  Tray& tray() override { return tray_; }
  WebBrowsers& webBrowsers() override { return webBrowsers_; }
  Shell& shell() override { return shell_; }
  Foreground& foreground() override { return foreground_; }

 private:
  Win32TextCodec text_;
  Win32Clock clock_;
  Win32FileSystem files_;
  Win32Ui ui_;
  // Asked by the hotkeys' catching on the hook's thread: it goes after them.
  Win32Foreground foreground_;
  // The catching's and the key input's: it goes after both.
  KeyboardHook keyboardHook_;
  Win32HotKeys hotkeys_{keyboardHook_.catcher()};
  Win32MessageBoxes messageBoxes_;
  Win32NameDialogs nameDialogs_;
  Win32KeyNames keyNames_;
  Win32UserSettings userSettings_;
  Win32Tray tray_;
  Win32Shell shell_;
  Win32WebBrowsers webBrowsers_;
  // Used on the shout thread, which ends first.
  Win32KeyInput keyInput_{keyboardHook_.tracker()};
  Win32TargetWindows targetWindows_;
  Win32TransportClipboard transportClipboard_;
  Win32ShoutThread shoutThread_{transportClipboard_};
};

}  // namespace bv::platform::win32
