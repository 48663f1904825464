#pragma once
#include <array>
#include <cstdint>

namespace bv::platform {

// Windows virtual-key codes; the core uses them as plain numbers.
using VirtualKey = std::uint16_t;

namespace vk {
constexpr VirtualKey kReturn = 0x0D;
constexpr VirtualKey kShift = 0x10;
constexpr VirtualKey kControl = 0x11;
constexpr VirtualKey kMenu = 0x12;  // Alt
constexpr VirtualKey kEscape = 0x1B;
constexpr VirtualKey kLWin = 0x5B;
constexpr VirtualKey kRWin = 0x5C;
constexpr VirtualKey kApps = 0x5D;
constexpr VirtualKey kLShift = 0xA0;
constexpr VirtualKey kRShift = 0xA1;
constexpr VirtualKey kLControl = 0xA2;
constexpr VirtualKey kRControl = 0xA3;
constexpr VirtualKey kLMenu = 0xA4;
constexpr VirtualKey kRMenu = 0xA5;
constexpr VirtualKey kPacket = 0xE7;  // a character typed from outside the keyboard's layout
// Unassigned code tapped between a Shift, Alt or Windows key's press and its
// release, so that the release does not open the focused program's menu bar
// or the Start menu, nor switch a Chinese input method between Chinese and
// English.
constexpr VirtualKey kMaskKey = 0xE8;
}  // namespace vk

// The sided modifier keys, in the order they are released.
constexpr std::array<VirtualKey, 8> kSidedModifiers = {
    vk::kLShift, vk::kRShift, vk::kLControl, vk::kRControl,
    vk::kLMenu,  vk::kRMenu,  vk::kLWin,     vk::kRWin};

inline bool IsModifier(VirtualKey key) {
  for (VirtualKey m : kSidedModifiers) {
    if (m == key) return true;
  }
  return key == vk::kShift || key == vk::kControl || key == vk::kMenu;
}

struct KeyEvent {
  VirtualKey key = 0;
  bool down = true;
  friend bool operator==(const KeyEvent& a, const KeyEvent& b) {
    return a.key == b.key && a.down == b.down;
  }
};

}  // namespace bv::platform
