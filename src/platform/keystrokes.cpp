#include "platform/keystrokes.h"

#include <algorithm>
#include <cctype>

namespace bv::platform {
namespace {

std::optional<VirtualKey> NamedKey(std::string_view name) {
  if (name == "enter") return vk::kReturn;
  if (name == "esc") return vk::kEscape;
  return std::nullopt;
}

bool Contains(const std::vector<VirtualKey>& keys, VirtualKey key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool ReleaseMayOpenMenu(VirtualKey key) {
  return key == vk::kLMenu || key == vk::kRMenu || key == vk::kLWin || key == vk::kRWin;
}

}  // namespace

bool IsModifier(VirtualKey key) {
  return std::find(kSidedModifiers.begin(), kSidedModifiers.end(), key) != kSidedModifiers.end() ||
         key == vk::kShift || key == vk::kControl || key == vk::kMenu;
}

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
  for (VirtualKey m : kSidedModifiers) {
    if (!Contains(logicallyDown, m)) continue;
    if (ReleaseMayOpenMenu(m) && !masked) {
      plan.push_back({vk::kMenuMask, true});
      plan.push_back({vk::kMenuMask, false});
      masked = true;
    }
    plan.push_back({m, false});
  }
  plan.insert(plan.end(), keys.begin(), keys.end());
  return plan;
}

std::vector<KeyEvent> PlanRestore(const std::vector<VirtualKey>& released,
                                  const std::vector<VirtualKey>& physicallyHeld) {
  std::vector<KeyEvent> plan;
  for (VirtualKey m : kSidedModifiers) {
    if (Contains(released, m) && Contains(physicallyHeld, m)) plan.push_back({m, true});
  }
  return plan;
}

}  // namespace bv::platform
