#pragma once
// The keys of one shout, as exactly the keys named, whatever modifiers the
// user still holds from the hotkey: each modifier found down is released once
// for the whole shout, his own modifier keys never come between the keys of
// one send, and at its end the modifiers down are those he holds then. The
// same code drives every backend; backends provide KeyInput.

#include <vector>

#include "platform/key_input.h"
#include "shout/key_sequences.h"

namespace bv::shout {

enum class SendOutcome {
  Sent,     // every key reached the input stream
  Partial,  // the system took only some; the modifiers we pressed are up again
  Refused,  // nothing was sent
};

class Keyboard {
 public:
  explicit Keyboard(platform::KeyInput& input) : input_(input) {}
  ~Keyboard() { End(); }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  SendOutcome Send(ChatKey key);
  // Leaves down the modifiers the user holds now and no other; later sends
  // start a new run.
  void End();

 private:
  std::vector<platform::VirtualKey> ModifiersDown();
  std::size_t Inject(const std::vector<platform::KeyEvent>& events);

  platform::KeyInput& input_;
  std::vector<platform::VirtualKey> released_;  // held modifiers let go in this run
  std::vector<platform::VirtualKey> ours_;      // the modifiers our events left down
  bool inRun_ = false;                       // a run is under way
};

}  // namespace bv::shout
