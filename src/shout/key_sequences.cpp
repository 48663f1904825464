#include "shout/key_sequences.h"

#include <algorithm>
#include <cctype>

namespace bv::shout {
namespace vk = platform::vk;
namespace {

std::optional<VirtualKey> NamedKey(std::string_view name) {
  if (name == "enter") return vk::kReturn;
  if (name == "esc") return vk::kEscape;
  return std::nullopt;
}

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

std::optional<std::vector<KeyEvent>> ParseSendKeys(std::string_view keys) {
  std::vector<VirtualKey> modifiers;
  std::size_t i = 0;
  for (; i < keys.size(); ++i) {
    if (keys[i] == '+') modifiers.push_back(vk::kLShift);
    else if (keys[i] == '^') modifiers.push_back(vk::kLControl);
    else if (keys[i] == '%') modifiers.push_back(vk::kLMenu);
    else break;
  }
  std::string_view rest = keys.substr(i);
  std::optional<VirtualKey> key;
  if (rest.size() > 2 && rest.front() == '{' && rest.back() == '}') {
    key = NamedKey(rest.substr(1, rest.size() - 2));
  } else if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    key = static_cast<VirtualKey>(std::toupper(static_cast<unsigned char>(rest[0])));
  }
  if (!key) return std::nullopt;

  std::vector<KeyEvent> events;
  for (VirtualKey m : modifiers) events.push_back({m, true});
  events.push_back({*key, true});
  events.push_back({*key, false});
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) events.push_back({*m, false});
  return events;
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
