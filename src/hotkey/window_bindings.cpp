#include "hotkey/window_bindings.h"

#include "hotkey/hotkey_control.h"

namespace bv::hotkey {

HotKeyWindowBinding::HotKeyWindowBinding(platform::HotKeys& hotkeys, platform::WindowId window, HotkeyControl& control)
    : hotkeys_(hotkeys), window_(window), control_(control) {
  hotkeys_.SetTarget(window_, this);
}

HotKeyWindowBinding::~HotKeyWindowBinding() { hotkeys_.SetTarget(window_, nullptr); }

void HotKeyWindowBinding::OnHotKey() { control_.HotKeyMessage(); }

void HotKeyWindowBinding::OnTimer() { control_.ReleaseCheck(); }

}  // namespace bv::hotkey
