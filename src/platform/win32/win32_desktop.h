#pragma once
// The real desktop. Construct it on the user-interface thread: the windows it
// keeps belong to that thread.

#include "platform/desktop.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/file_system.h"
#include "platform/win32/hotkeys.h"
#include "platform/win32/keyboard.h"
#include "platform/win32/services.h"
#include "platform/win32/text_codec.h"
#include "platform/win32/ui.h"
#include "platform/win32/tray.h"
#include "platform/win32/shell.h"
#include "platform/win32/web_browser.h"

namespace bv::platform::win32 {

class Win32Clock final : public Clock {
 public:
  void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }
};

class Win32Desktop final : public Desktop {
 public:
  Keyboard& keyboard() override { return keyboard_; }
  Clipboard& clipboard() override { return clipboard_; }
  GlobalMemory& memory() override { return memory_; }
  TextCodec& text() override { return text_; }
  Clock& clock() override { return clock_; }
  FileSystem& files() override { return files_; }
  Ui& ui() override { return ui_; }
  HotKeys& hotkeys() override { return hotkeys_; }
  MessageBoxes& messageBoxes() override { return messageBoxes_; }
  KeyNames& keyNames() override { return keyNames_; }
  UserSettings& userSettings() override { return userSettings_; }
  Tray& tray() override { return tray_; }
  WebBrowsers& webBrowsers() override { return webBrowsers_; }
  Shell& shell() override { return shell_; }

 private:
  Win32Keyboard keyboard_;
  Win32Clipboard clipboard_;
  Win32Memory memory_;
  Win32TextCodec text_;
  Win32Clock clock_;
  Win32FileSystem files_;
  Win32Ui ui_;
  Win32HotKeys hotkeys_;
  Win32MessageBoxes messageBoxes_;
  Win32KeyNames keyNames_;
  Win32UserSettings userSettings_;
  Win32Tray tray_;
  Win32Shell shell_;
  Win32WebBrowsers webBrowsers_;
};

}  // namespace bv::platform::win32
