#pragma once
#include <string_view>

namespace bv::platform {

enum class SendOutcome {
  Sent,      // every key reached the input stream
  Partial,   // the system took only some (e.g. a more privileged window has the focus)
  Refused,   // nothing was sent
  Invalid,   // the notation names keys outside the supported set
};

// Synthetic keystrokes to whichever window is in the foreground.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // keys: SendKeys notation (see ParseSendKeys). Modifiers the user still
  // holds are released for the sequence and put back afterwards. With wait,
  // returns once the foreground window's thread has taken the keys, or gives
  // up after a bounded time if that window does not answer.
  virtual SendOutcome Send(std::string_view keys, bool wait) = 0;

  // A run of sends that belong together, such as the lines of one shout
  // (see KeyRun). Within it, each modifier found down is released once and
  // put back only when the run ends, and only if the user still holds it.
  virtual void BeginRun() {}
  virtual void EndRun() {}
};

// The sends made while it lives form one run.
class KeyRun {
 public:
  explicit KeyRun(Keyboard& keyboard) : keyboard_(keyboard) { keyboard_.BeginRun(); }
  ~KeyRun() { keyboard_.EndRun(); }
  KeyRun(const KeyRun&) = delete;
  KeyRun& operator=(const KeyRun&) = delete;

 private:
  Keyboard& keyboard_;
};

}  // namespace bv::platform
