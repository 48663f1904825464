#pragma once
// The keys of one shout, as exactly the keys named, whatever modifiers the
// user still holds from the hotkey: each modifier found down is released once
// for the whole shout and pressed again at its end only if the user still
// holds it. The same code drives every backend; backends provide KeyInput.

#include <string_view>
#include <vector>

#include "platform/key_input.h"

namespace bv::shout {

enum class SendOutcome {
  Sent,     // every key reached the input stream
  Partial,  // the system took only some; the modifiers we pressed are up again
  Refused,  // nothing was sent
  Invalid,  // the notation names keys outside the supported set
};

class Keyboard {
 public:
  explicit Keyboard(platform::KeyInput& input) : input_(input) {}
  ~Keyboard() { End(); }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // keys in SendKeys notation (see ParseSendKeys).
  SendOutcome Send(std::string_view keys);
  // Puts back the released modifiers the user still holds; later sends start
  // a new run.
  void End();

 private:
  std::vector<platform::VirtualKey> ModifiersDown();

  platform::KeyInput& input_;
  std::vector<platform::VirtualKey> released_;  // held modifiers let go in this run
  bool watching_ = false;
};

}  // namespace bv::shout
