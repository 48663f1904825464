#pragma once
// Key sequences in SendKeys notation and the plan that delivers them as
// exactly the keys named, whatever modifiers the user is still holding.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace bv::platform {

// "+" Shift, "^" Ctrl, "%" Alt for the key that follows; "{enter}", "{esc}"
// or one letter or digit. Returns nothing for notation outside that set.
std::optional<std::vector<KeyEvent>> ParseSendKeys(std::string_view keys);

// The events to inject: first every modifier in logicallyDown released (with
// the menu mask tapped before an Alt or Windows key-up), then the keys.
std::vector<KeyEvent> PlanSend(const std::vector<KeyEvent>& keys,
                               const std::vector<VirtualKey>& logicallyDown);

// After the send: press again those released modifiers that the user still
// holds physically.
std::vector<KeyEvent> PlanRestore(const std::vector<VirtualKey>& released,
                                  const std::vector<VirtualKey>& physicallyHeld);

bool IsModifier(VirtualKey key);

}  // namespace bv::platform
