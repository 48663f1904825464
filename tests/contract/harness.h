#pragma once
// What the contract cases need of a backend beyond the core's own interfaces:
// another program's view of the clipboard and a way onto the shout thread;
// the user's hands and a game in front for the keyboard. One implementation
// drives the fake desktop, one the real Windows desktop.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace bv::contract {

class Harness {
 public:
  virtual ~Harness() = default;
  virtual platform::Desktop& desktop() = 0;
  // Runs work on the shout thread and returns once it has run.
  virtual void OnShoutThread(const std::function<void()>& work) = 0;
  // Another program's use of the clipboard.
  virtual void OtherProgramOpensClipboard() = 0;
  virtual void OtherProgramClosesClipboard() = 0;
  // Replaces what the clipboard holds with these formats.
  virtual void OtherProgramPuts(const std::map<unsigned, platform::Bytes>& formats) = 0;
  virtual bool HasFormat(unsigned format) = 0;
  virtual platform::Bytes Read(unsigned format) = 0;  // the bytes as stored
  // The marks that keep data out of clipboard history, cloud sync and monitors.
  virtual bool MarkedAsTransport() = 0;
  // A format number that only the test uses.
  virtual unsigned PrivateFormat() = 0;
};

std::unique_ptr<Harness> MakeHarness();

// The keyboard's side: the user's hands on the keyboard and a game in front
// that records the keys it gets.
class KeyboardHarness {
 public:
  virtual ~KeyboardHarness() = default;
  // The game, in front from the first call on, and the key input that types
  // into it.
  virtual platform::WindowId Game() = 0;
  virtual platform::KeyInput& keyInput() = 0;
  // Whether key comes to be down (true) or up within a bounded time: the key
  // state may take our last events in a moment after the game has seen them.
  virtual bool KeyComesTo(platform::VirtualKey key, bool down) = 0;
  // Whether a modifier down after a run can be relied on to stay down (one
  // that should be up always can).
  virtual bool KeyDownAfterRunIsReliable() const { return true; }
  // The user presses or lets go of a key with his hands.
  virtual void UserKey(platform::VirtualKey key, bool down) = 0;
  // As UserKey, without waiting for the key state to show it: the event may
  // be held back by the watch.
  virtual void UserKeyAtOnce(platform::VirtualKey key, bool down) = 0;
  // Whether the watch of the user's keys can be made to fail: Windows
  // removes a hook that is slow to answer, or refuses one, where Wine never
  // does; the fake desktop plays both.
  virtual bool CanFailTheWatch() const { return false; }
  virtual void WatchCannotStart() {}
  virtual void SystemRemovesWatch() {}
  // As UserKey, but his key event comes after the next `events` events of
  // ours, between two of one batch if it falls there, as Wine may put it.
  virtual void UserKeyAfterOurs(std::size_t events, platform::VirtualKey key, bool down) = 0;
  // The keys the game has received, with the modifiers down at each
  // ("Ctrl+V", "Shift+Return", "Alt+Mask"); modifier keys alone left out.
  // Waits (bounded) until at least count have arrived.
  virtual std::vector<std::string> GameKeys(std::size_t count) = 0;
};

std::unique_ptr<KeyboardHarness> MakeKeyboardHarness();

}  // namespace bv::contract
