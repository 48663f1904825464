#pragma once
// The keys a shout types into the game's chat line, and the plans that
// deliver them as exactly those keys, whatever modifiers the user is still
// holding.

#include <vector>

#include "platform/keys.h"

namespace bv::shout {

using platform::KeyEvent;
using platform::VirtualKey;

enum class ChatKey {
  Enter,       // opens the chat line to the allies; sends a line
  ShiftEnter,  // opens it to all players
  Paste,       // Ctrl+V
  Escape,      // closes it unsent
};

// The key's events, its modifier (left Shift or left Ctrl) around it.
std::vector<KeyEvent> EventsOf(ChatKey key);

// The events to inject: first every modifier in logicallyDown released (with
// the mask key tapped before a Shift, Alt or Windows key-up), then the keys.
std::vector<KeyEvent> PlanSend(const std::vector<KeyEvent>& keys,
                               const std::vector<VirtualKey>& logicallyDown);

// After the sends: brings the modifiers down in the system to those the user
// holds: releases the others (the mask key tapped before a Shift, Alt or
// Windows key-up), presses those held, then taps the mask key if a Shift, Alt
// or Windows key went down, so that the user's own release of it opens no
// menu bar or Start menu and switches no input method.
std::vector<KeyEvent> PlanRestore(const std::vector<VirtualKey>& logicallyDown,
                                  const std::vector<VirtualKey>& physicallyHeld);

// The modifiers down after the first `taken` events of events, starting from
// down; in the order they went down.
std::vector<VirtualKey> ModifiersAfter(std::vector<VirtualKey> down, const std::vector<KeyEvent>& events,
                                       std::size_t taken);

// The key-ups for the modifiers that the first `taken` events of plan left
// down (a batch the system cut short), masked as in PlanSend; the mask key
// too if the cut came in its tap.
std::vector<KeyEvent> PlanUndoCutShort(const std::vector<KeyEvent>& plan, std::size_t taken);

}  // namespace bv::shout
