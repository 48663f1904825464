#pragma once
// The foreground in memory: windows with their facts, one of them in front,
// and the watchers told of each change at once, as the message loop would
// tell them.

#include <map>
#include <memory>
#include <utility>

#include "platform/foreground.h"

namespace bv::platform {

class FakeForeground final : public Foreground {
 public:
  WindowId Current() override {
    const WindowId read = current_;
    if (switchAfterRead_ != kNoWindow) current_ = std::exchange(switchAfterRead_, kNoWindow);
    return read;
  }
  WindowFacts Facts(WindowId window) override;
  WindowId InFront() const { return current_; }
  std::unique_ptr<ForegroundWatch> Watch(std::function<void()> changed) override;
  SwitchNotes Notes() override { return notes_; }

  // --- what the test arranges ---
  void Describe(WindowId window, WindowFacts facts) { facts_[window] = std::move(facts); }
  // The window comes to the foreground; the watchers hear of it if it was
  // not there already.
  void BringToFront(WindowId window);
  // The window comes to the foreground and nobody is told, as where the
  // system raises no note for a switch between other programs (Wine).
  void BringToFrontUnreported(WindowId window) { current_ = window; }
  void WatchCannotStart() { watchWorks_ = false; }
  // The system tells of every switch, as Windows does (the fake's default
  // is Wine's: some come without a note).
  void TellsEverySwitch() { notes_ = SwitchNotes::Every; }
  // Right after the next read of the window in front (by the program's
  // thread: the catching hook reads InFront on its own), the player brings
  // this one forward, unreported: what was decided on that read must hold.
  void SwitchAfterNextRead(WindowId window) { switchAfterRead_ = window; }

  // --- what happened ---
  std::size_t watchers() const { return watchers_.size(); }

 private:
  class FakeWatch;

  WindowId current_ = kNoWindow;
  WindowId switchAfterRead_ = kNoWindow;
  std::map<WindowId, WindowFacts> facts_;
  std::map<int, std::function<void()>> watchers_;
  int nextWatcher_ = 1;
  bool watchWorks_ = true;
  SwitchNotes notes_ = SwitchNotes::Some;
};

}  // namespace bv::platform
