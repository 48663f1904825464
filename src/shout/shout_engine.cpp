#include "shout/shout_engine.h"

#include <utility>

#include "shout/chat_payload.h"
#include "shout/keyboard.h"

namespace bv::shout {
namespace {

using platform::ClipboardAccess;

// How long the game has to read a pasted line. A game that reads nothing in
// this time is not pasting.
constexpr std::uint32_t kReadTimeoutMs = 1000;
// Another program holds the clipboard only for a moment; wait for it a
// little, never for long, since the chat line is open in a running game.
constexpr int kClipboardAttempts = 10;
constexpr std::uint32_t kClipboardRetryMs = 10;
// A player's clipboard that could not be given back at once is tried again
// between shouts for this long.
constexpr std::uint32_t kRestoreRetryMs = 100;
constexpr std::uint64_t kRestoreRetryForMs = 5000;

bool Busy(ClipboardAccess access) { return access == ClipboardAccess::Busy; }
bool Busy(const platform::ClipboardText& read) { return read.access == ClipboardAccess::Busy; }

// Another program holds the clipboard only for a moment: a few tries.
template <typename Access>
auto WithRetry(platform::ShoutThread& thread, const Access& access) {
  auto result = access();
  for (int attempt = 1; Busy(result) && attempt < kClipboardAttempts; ++attempt) {
    thread.Pause(kClipboardRetryMs);
    result = access();
  }
  return result;
}

// Gives the saved clipboard back once the program holding it lets go, or
// until the time is up; the saved copy stays kept for the next shout then.
void RestoreLater(platform::Desktop& desktop, std::uint64_t until) {
  desktop.shoutThread().PostAfter(kRestoreRetryMs, [&desktop, until] {
    if (desktop.transportClipboard().Restore() == ClipboardAccess::Busy &&
        desktop.clock().NowMilliseconds() < until) {
      RestoreLater(desktop, until);
    }
  });
}

// One shout on the shout thread.
class Delivery {
 public:
  Delivery(platform::Desktop& desktop, const ShoutRequest& request, const std::atomic<bool>& stopping,
           std::optional<std::uint64_t>& lastLineAt)
      : desktop_(desktop),
        thread_(desktop.shoutThread()),
        windows_(desktop.targetWindows()),
        clipboard_(desktop.transportClipboard()),
        keyInput_(desktop.keyInput()),
        keyboard_(keyInput_),
        request_(request),
        stopping_(stopping),
        lastLineAt_(lastLineAt) {}

  ShoutResult Run() {
    if (windows_.IntegrityAgainstOurs(request_.target) == platform::Integrity::Higher) {
      return ShoutResult::Elevated;
    }
    if (!OnTarget()) return Stopped() ? ShoutResult::Stopped : ShoutResult::FocusLost;
    // A clipboard that could be kept only in part does not cost the shout.
    ClipboardAccess saved = WithRetry([&] { return clipboard_.Save(); });
    if (saved != ClipboardAccess::Done && saved != ClipboardAccess::Partial) return ShoutResult::ClipboardBusy;
    ShoutResult result = SendLines();
    // Every path that ends here has its chat line sent and taken, or closed:
    // the game can no longer paste the player's clipboard in place of our text.
    if (WithRetry([&] { return clipboard_.Restore(); }) == ClipboardAccess::Busy) {
      RestoreLater(desktop_, desktop_.clock().NowMilliseconds() + kRestoreRetryForMs);
    }
    keyboard_.End();
    return result;
  }

 private:
  bool Stopped() const { return stopping_.load(); }
  bool OnTarget() { return !Stopped() && windows_.Foreground() == request_.target; }

  ClipboardAccess WithRetry(const std::function<ClipboardAccess()>& access) {
    return shout::WithRetry(thread_, access);
  }

  // A key sequence goes out only while the target has the focus.
  ShoutResult Keys(ChatKey key) {
    if (!OnTarget()) return Stopped() ? ShoutResult::Stopped : ShoutResult::FocusLost;
    return keyboard_.Send(key) == SendOutcome::Sent ? ShoutResult::Sent : ShoutResult::KeysRefused;
  }

  // Closes a chat line left open, unsent, if the target still has the focus.
  void CloseChatLine() {
    if (OnTarget()) keyboard_.Send(ChatKey::Escape);
  }

  ShoutResult SendLines() {
    const ChatKey openKey = request_.channel == Channel::AllPlayers ? ChatKey::ShiftEnter : ChatKey::Enter;
    for (const platform::Bytes& payload : request_.lines) {
      WaitForLinePause();
      if (ShoutResult r = Keys(openKey); r != ShoutResult::Sent) return r;
      if (WithRetry([&] { return clipboard_.Offer(payload, request_.target); }) != ClipboardAccess::Done) {
        CloseChatLine();
        return ShoutResult::ClipboardBusy;
      }
      if (ShoutResult r = Keys(ChatKey::Paste); r != ShoutResult::Sent) return r;
      // The line is sent only once the game has it: sent earlier, the chat
      // line would go out empty or with the player's own clipboard.
      if (!GameHasPasted()) {
        CloseChatLine();
        return Stopped() ? ShoutResult::Stopped : ShoutResult::NotTaken;
      }
      if (ShoutResult r = Keys(ChatKey::Enter); r != ShoutResult::Sent) return r;
      // The player's clipboard comes back after the last line only once the
      // game is done with its keys, however its paste was seen.
      GameTookKeys();
      lastLineAt_ = desktop_.clock().NowMilliseconds();
    }
    return ShoutResult::Sent;
  }

  // The pause is kept from the last line sent, by this shout or the one
  // before: a press that comes long after it is typed at once.
  void WaitForLinePause() {
    if (!lastLineAt_) return;
    const std::uint64_t since = desktop_.clock().NowMilliseconds() - *lastLineAt_;
    if (since < ShoutEngine::kLinePauseMs) thread_.Pause(static_cast<std::uint32_t>(ShoutEngine::kLinePauseMs - since));
  }

  // Our text rendered for the game's process shows its paste. A clipboard
  // manager that reads every change may have rendered it first, and a
  // reader without a window cannot be told from the game: the game then
  // reads the rendered text unseen, and only its having taken the keys since
  // the paste key tells that it has.
  bool GameHasPasted() {
    switch (clipboard_.WaitForRead(kReadTimeoutMs)) {
      case platform::ReadWait::ReadByTarget: return true;
      case platform::ReadWait::ReadElsewhere: return GameTookKeys();
      case platform::ReadWait::TimedOut: break;
    }
    return false;
  }

  // Each round trip shows that the game's thread took one more message; the
  // paste key is four key messages, and a game may paste on the character
  // message that follows them: twice the two round trips covers both.
  bool GameTookKeys() {
    return keyInput_.WaitUntilTaken(request_.target) && keyInput_.WaitUntilTaken(request_.target);
  }

  platform::Desktop& desktop_;
  platform::ShoutThread& thread_;
  platform::TargetWindows& windows_;
  platform::TransportClipboard& clipboard_;
  platform::KeyInput& keyInput_;
  Keyboard keyboard_;
  const ShoutRequest& request_;
  const std::atomic<bool>& stopping_;
  std::optional<std::uint64_t>& lastLineAt_;
};

}  // namespace

ShoutEngine::ShoutEngine(platform::Desktop& desktop, std::function<void(ShoutResult)> onResult)
    : desktop_(desktop), onResult_(std::make_shared<std::function<void(ShoutResult)>>(std::move(onResult))) {}

ShoutEngine::~ShoutEngine() {
  stopping_ = true;
  desktop_.shoutThread().Finish();
}

void ShoutEngine::Prepare() {
  prepared_ = true;
  desktop_.shoutThread().Post([&keys = desktop_.keyInput()] { keys.PrepareToWatch(); });
}

void ShoutEngine::Rest() {
  if (!std::exchange(prepared_, false)) return;
  desktop_.shoutThread().Post([&keys = desktop_.keyInput()] { keys.StopWatching(); });
}

Submission ShoutEngine::Submit(std::u16string_view text) {
  return Submit(text, desktop_.targetWindows().Foreground());
}

Submission ShoutEngine::Submit(std::u16string_view text, platform::WindowId target) {
  ChatText chat = ReadChannel(text);
  ShoutRequest request;
  request.channel = chat.channel;
  request.target = target;
  for (std::u16string_view line : SplitChatLines(chat.body)) {
    // An empty piece (leading, trailing or doubled separator) would open an
    // empty chat line: it sends nothing at all.
    if (line.empty()) continue;
    if (request.lines.size() == kMaxLines) {
      request.cut = true;
      break;
    }
    request.lines.push_back(ChatPayload(desktop_.text(), line));
  }
  if (request.lines.empty()) return Submission::Nothing;
  if (pending_.load() > kQueueLimit) {
    ++dropped_;
    return Submission::Dropped;
  }
  ++pending_;
  std::weak_ptr<std::function<void(ShoutResult)>> onResult = onResult_;
  desktop_.shoutThread().Post([this, request = std::move(request), onResult] {
    ShoutResult result = stopping_ ? ShoutResult::Stopped : Deliver(request);
    --pending_;
    desktop_.shoutThread().Report([onResult, result] {
      if (auto handler = onResult.lock(); handler && *handler) (*handler)(result);
    });
  });
  return Submission::Queued;
}

void ShoutEngine::CopyForPlayer(std::u16string text, std::function<void(platform::ClipboardAccess)> done) {
  std::weak_ptr<std::function<void(ShoutResult)>> alive = onResult_;
  desktop_.shoutThread().Post([this, text = std::move(text), done = std::move(done), alive] {
    platform::TransportClipboard& clipboard = desktop_.transportClipboard();
    const ClipboardAccess access =
        stopping_ ? ClipboardAccess::Failed : WithRetry(desktop_.shoutThread(), [&] { return clipboard.PutText(text); });
    desktop_.shoutThread().Report([done, alive, access] {
      if (alive.lock()) done(access);
    });
  });
}

void ShoutEngine::ReadForPlayer(std::size_t maxUnits, std::function<void(platform::ClipboardText)> done) {
  std::weak_ptr<std::function<void(ShoutResult)>> alive = onResult_;
  desktop_.shoutThread().Post([this, maxUnits, done = std::move(done), alive] {
    platform::TransportClipboard& clipboard = desktop_.transportClipboard();
    platform::ClipboardText read;
    if (!stopping_) read = WithRetry(desktop_.shoutThread(), [&] { return clipboard.ReadText(maxUnits); });
    desktop_.shoutThread().Report([done, alive, read = std::move(read)] {
      if (alive.lock()) done(read);
    });
  });
}

ShoutResult ShoutEngine::Deliver(const ShoutRequest& request) {
  const ShoutResult result = Delivery(desktop_, request, stopping_, lastLineAt_).Run();
  return result == ShoutResult::Sent && request.cut ? ShoutResult::TooLong : result;
}

}  // namespace bv::shout
