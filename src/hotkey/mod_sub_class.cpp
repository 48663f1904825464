#include "hotkey/mod_sub_class.h"

#include "hotkey/rk_hotkey.h"

namespace bv::hotkey {

HotKeyWindowHook::HotKeyWindowHook(platform::HotKeys& hotkeys, platform::WindowId window, RKHotKey& control)
    : hotkeys_(hotkeys), window_(window), control_(control) {
  hotkeys_.SetTarget(window_, this);
}

HotKeyWindowHook::~HotKeyWindowHook() { hotkeys_.SetTarget(window_, nullptr); }

void HotKeyWindowHook::OnHotKey() { control_.HotKeyMessage(); }

void HotKeyWindowHook::OnTimer() { control_.ReleaseCheck(); }

}  // namespace bv::hotkey
