#include "hotkey/window_hooks.h"

#include "hotkey/hotkey_control.h"

namespace bv::hotkey {

HotKeyWindowHook::HotKeyWindowHook(platform::HotKeys& hotkeys, platform::WindowId window, HotkeyControl& control)
    : hotkeys_(hotkeys), window_(window), control_(control) {
  hotkeys_.SetTarget(window_, this);
}

HotKeyWindowHook::~HotKeyWindowHook() { hotkeys_.SetTarget(window_, nullptr); }

void HotKeyWindowHook::OnHotKey() { control_.HotKeyMessage(); }

void HotKeyWindowHook::OnTimer() { control_.ReleaseCheck(); }

}  // namespace bv::hotkey
