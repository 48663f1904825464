#pragma once
// Everything the core asks of the desktop, passed in as one bundle.

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/foreground.h"
#include "platform/hotkeys.h"
#include "platform/key_names.h"
#include "platform/key_input.h"
#include "platform/message_box.h"
#include "platform/name_dialog.h"
#include "platform/shell.h"
#include "platform/shout_thread.h"
#include "platform/target_windows.h"
#include "platform/text_codec.h"
#include "platform/transport_clipboard.h"
#include "platform/tray.h"
#include "platform/ui.h"
#include "platform/user_settings.h"
#include "platform/web_browser.h"

namespace bv::platform {

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual TextCodec& text() = 0;
  virtual Clock& clock() = 0;
  // What the shout engine drives, on the shout thread.
  virtual ShoutThread& shoutThread() = 0;
  virtual KeyInput& keyInput() = 0;
  virtual TransportClipboard& transportClipboard() = 0;
  virtual TargetWindows& targetWindows() = 0;
  virtual Ui& ui() = 0;
  virtual HotKeys& hotkeys() = 0;
  virtual MessageBoxes& messageBoxes() = 0;
  virtual NameDialogs& nameDialogs() = 0;
  virtual KeyNames& keyNames() = 0;
  virtual UserSettings& userSettings() = 0;
  virtual FileSystem& files() = 0;
  virtual Tray& tray() = 0;
  virtual WebBrowsers& webBrowsers() = 0;
  virtual Shell& shell() = 0;
  // Followed on the user-interface thread.
  virtual Foreground& foreground() = 0;
};

}  // namespace bv::platform
