#pragma once
// Delivers shouts on a thread of their own, one after the other, into the
// window that had the focus at the press and nowhere else; the player's
// clipboard is given back afterwards.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "shout/chat_text.h"

namespace bv::shout {

enum class ShoutResult {
  Sent,           // every line with text went out
  Elevated,       // the target runs at a higher integrity level: nothing sent
  ClipboardBusy,  // another program held the clipboard or did not answer: the chat line was closed
  FocusLost,      // the target lost the focus: no further key was sent anywhere
  NotTaken,       // the game did not read the text: the chat line was closed
  KeysRefused,    // the system refused our keys
  Stopped,        // the program is closing
  TooLong,        // only the first kMaxLines lines of the text went out
};

enum class Submission {
  Queued,   // will be shouted after those before it
  Nothing,  // no line with text: nothing to send
  Dropped,  // the queue was full
};

// What one press asks for, fixed at the press.
struct ShoutRequest {
  Channel channel = Channel::Allies;
  platform::WindowId target = platform::kNoWindow;
  std::vector<platform::Bytes> lines;  // the clipboard payload of each line with text
  bool cut = false;                    // the text had more lines than are sent
};

class ShoutEngine {
 public:
  static constexpr std::size_t kQueueLimit = 8;  // waiting behind the one running
  // The game drops a chat line sent too soon after the one before, whichever
  // shout either belongs to: no chat line is opened sooner than this after
  // the game took the last one sent.
  static constexpr std::uint32_t kLinePauseMs = 200;
  // The most chat lines one press sends, ten seconds of typing: far more
  // than any player's text, and a text of thousands of lines pasted by
  // mistake (or in a shared bvset.ini) does not type for an hour.
  static constexpr std::size_t kMaxLines = 50;

  // onResult runs on the user-interface thread once each shout is over.
  ShoutEngine(platform::Desktop& desktop, std::function<void(ShoutResult)> onResult);
  // Stops the shout running (no further key goes out) and drops those waiting.
  ~ShoutEngine();
  ShoutEngine(const ShoutEngine&) = delete;
  ShoutEngine& operator=(const ShoutEngine&) = delete;

  // User-interface thread: readies, off this thread, what the first shout
  // would otherwise start late (its thread, the watch on held keys). Call it
  // when shouting is switched on.
  void Prepare();
  // User-interface thread: undoes Prepare once the shouts queued have run.
  // Call it when shouting is switched off.
  void Rest();
  // User-interface thread: the slot's text at the press, aimed at target
  // (the window in front when the press was judged) and only ever typed
  // there; without one, at the window in the foreground now.
  Submission Submit(std::u16string_view text, platform::WindowId target);
  Submission Submit(std::u16string_view text);
  // User-interface thread: the player's own copy of text onto the
  // clipboard, and the clipboard's text read for the player, in line after
  // the shouts queued and never inside one (a copy would take the place of
  // the line the game is about to paste; a read would be taken for the
  // game's). done runs on this thread, unless the engine is gone by then.
  void CopyForPlayer(std::u16string text, std::function<void(platform::ClipboardAccess)> done);
  void ReadForPlayer(std::size_t maxUnits, std::function<void(platform::ClipboardText)> done);
  // Presses dropped because the queue was full.
  std::size_t dropped() const { return dropped_; }

 private:
  ShoutResult Deliver(const ShoutRequest& request);

  platform::Desktop& desktop_;
  // Shared with the reports on their way to the user-interface thread (the
  // player's clipboard work's too), which find it empty once the engine is gone.
  std::shared_ptr<std::function<void(ShoutResult)>> onResult_;
  std::atomic<std::size_t> pending_{0};  // submitted and not yet over
  std::atomic<bool> stopping_{false};
  std::optional<std::uint64_t> lastLineAt_;  // shout thread: when the game took the last line sent
  std::size_t dropped_ = 0;
  bool prepared_ = false;  // user-interface thread
};

}  // namespace bv::shout
