#include "shout/key_sequences.h"

#include <algorithm>

namespace bv::shout {
namespace vk = platform::vk;
namespace {

bool Contains(const std::vector<VirtualKey>& keys, VirtualKey key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Keys whose press and release with no other key between do something of
// their own: Alt opens the menu bar, the Windows key the Start menu, Shift
// switches a Chinese input method between Chinese and English.
bool NeedsMask(VirtualKey key) {
  return key == vk::kLMenu || key == vk::kRMenu || key == vk::kLWin || key == vk::kRWin || key == vk::kLShift ||
         key == vk::kRShift;
}

void TapMask(std::vector<KeyEvent>& plan) {
  plan.push_back({vk::kMaskKey, true});
  plan.push_back({vk::kMaskKey, false});
}

}  // namespace

std::vector<KeyEvent> EventsOf(ChatKey key) {
  switch (key) {
    case ChatKey::Enter: return {{vk::kReturn, true}, {vk::kReturn, false}};
    case ChatKey::ShiftEnter:
      return {{vk::kLShift, true}, {vk::kReturn, true}, {vk::kReturn, false}, {vk::kLShift, false}};
    case ChatKey::Paste: return {{vk::kLControl, true}, {'V', true}, {'V', false}, {vk::kLControl, false}};
    case ChatKey::Escape: return {{vk::kEscape, true}, {vk::kEscape, false}};
  }
  return {};
}

std::vector<KeyEvent> PlanSend(const std::vector<KeyEvent>& keys,
                               const std::vector<VirtualKey>& logicallyDown) {
  std::vector<KeyEvent> plan;
  bool masked = false;
  for (VirtualKey m : platform::kSidedModifiers) {
    if (!Contains(logicallyDown, m)) continue;
    if (NeedsMask(m) && !masked) {
      TapMask(plan);
      masked = true;
    }
    plan.push_back({m, false});
  }
  plan.insert(plan.end(), keys.begin(), keys.end());
  return plan;
}

std::vector<KeyEvent> PlanRestore(const std::vector<VirtualKey>& logicallyDown,
                                  const std::vector<VirtualKey>& physicallyHeld) {
  std::vector<KeyEvent> plan;
  bool masked = false;
  for (VirtualKey m : platform::kSidedModifiers) {
    if (!Contains(logicallyDown, m) || Contains(physicallyHeld, m)) continue;
    if (NeedsMask(m) && !masked) {
      TapMask(plan);
      masked = true;
    }
    plan.push_back({m, false});
  }
  bool maskedKeyDown = false;
  for (VirtualKey m : platform::kSidedModifiers) {
    if (!Contains(physicallyHeld, m) || Contains(logicallyDown, m)) continue;
    plan.push_back({m, true});
    maskedKeyDown = maskedKeyDown || NeedsMask(m);
  }
  if (maskedKeyDown) TapMask(plan);
  return plan;
}

std::vector<VirtualKey> ModifiersAfter(std::vector<VirtualKey> down, const std::vector<KeyEvent>& events,
                                       std::size_t taken) {
  for (std::size_t i = 0; i < taken && i < events.size(); ++i) {
    const KeyEvent& e = events[i];
    if (!platform::IsModifier(e.key)) continue;
    auto it = std::find(down.begin(), down.end(), e.key);
    if (e.down && it == down.end()) down.push_back(e.key);
    if (!e.down && it != down.end()) down.erase(it);
  }
  return down;
}

std::vector<KeyEvent> PlanUndoCutShort(const std::vector<KeyEvent>& plan, std::size_t taken) {
  std::vector<VirtualKey> down = ModifiersAfter({}, plan, taken);
  std::vector<KeyEvent> undo;
  if (taken > 0 && taken <= plan.size() && plan[taken - 1] == KeyEvent{vk::kMaskKey, true}) {
    undo.push_back({vk::kMaskKey, false});
  }
  if (std::any_of(down.begin(), down.end(), NeedsMask)) TapMask(undo);
  for (auto m = down.rbegin(); m != down.rend(); ++m) undo.push_back({*m, false});
  return undo;
}

}  // namespace bv::shout
