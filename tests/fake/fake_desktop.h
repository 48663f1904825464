#pragma once
// An in-memory desktop for native tests. It behaves like the system where the
// core depends on it (one clipboard opener at a time, the keys the user holds
// apart from the state our events leave, his watched modifiers held back from
// the middle of our batches, keys reaching the foreground window unless a
// registered hotkey takes them, a game that reads the clipboard when Ctrl+V
// reaches it) and records what the shout engine did, in order, as readable
// lines:
//   "key Return", "key Ctrl+V", "offer E5 96 00 00", "read", "pause 200".
// Its shout thread runs posted work at once, in order, on the caller's
// thread; work posted while work runs waits its turn, and work posted for
// later runs once the queue is empty and its time has come (the clock moves
// with the engine's pauses and AdvanceClock).

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fake/fake_file_system.h"
#include "fake/fake_foreground.h"
#include "fake/fake_hotkeys.h"
#include "fake/fake_services.h"
#include "fake/fake_shell.h"
#include "fake/fake_tray.h"
#include "fake/fake_ui.h"
#include "fake/fake_web.h"
#include "platform/desktop.h"
#include "platform/keys.h"
#include "platform/posix/iconv_text_codec.h"

namespace bv::platform {

// A key as it reached a window, with the modifiers down then.
struct ArrivedKey {
  WindowId window = kNoWindow;
  VirtualKey key = 0;
  bool shift = false, ctrl = false, alt = false, win = false;
  std::string ToString() const;  // e.g. "Ctrl+V", "Return"
};

class FakeDesktop final : public Desktop,
                          Clock,
                          ShoutThread,
                          KeyInput,
                          TransportClipboard,
                          TargetWindows {
 public:
  // The game the tests shout into, in the foreground from the start, and a
  // window of another program.
  static constexpr WindowId kGame = 0x100;
  static constexpr WindowId kOtherWindow = 0x200;

  FakeDesktop();

  TextCodec& text() override { return codec_; }
  Clock& clock() override { return *this; }
  ShoutThread& shoutThread() override { return *this; }
  KeyInput& keyInput() override { return *this; }
  TransportClipboard& transportClipboard() override { return *this; }
  TargetWindows& targetWindows() override { return *this; }
  FakeUi& ui() override { return ui_; }
  FakeHotKeys& hotkeys() override { return hotkeys_; }
  FakeMessageBoxes& messageBoxes() override { return messageBoxes_; }
  FakeNameDialogs& nameDialogs() override { return nameDialogs_; }
  FakeKeyNames& keyNames() override { return keyNames_; }
  FakeUserSettings& userSettings() override { return userSettings_; }
  FakeFileSystem& files() override { return files_; }
  FakeTray& tray() override { return tray_; }
  FakeWebBrowsers& webBrowsers() override { return webBrowsers_; }
  FakeShell& shell() override { return shell_; }
  FakeForeground& foreground() override { return foregroundWindows_; }

  // --- what happened ---
  const std::vector<std::string>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // Non-modifier key-downs that reached window, the mask key only if asked.
  std::vector<std::string> ArrivedKeys(WindowId window = kGame, bool withMask = false) const;
  const std::vector<KeyEvent>& injected() const { return injected_; }
  bool KeyDown(VirtualKey key) const { return logical_[key]; }
  bool KeyHeldByUser(VirtualKey key) const { return physical_[key]; }
  // The watch of the user's keys is in place and working.
  bool WatchingHeldKeys() const { return WatchAlive(); }
  bool PreparedToWatch() const { return preparedToWatch_; }
  // The clipboard as other programs see it: format -> bytes.
  const std::map<unsigned, Bytes>& ClipboardFormats() const { return formats_; }
  bool TransportMarked() const { return marked_; }
  // What each of the game's pastes took from the clipboard.
  const std::vector<Bytes>& GamePasted() const { return gamePasted_; }

  // --- what the test arranges ---
  void HoldKey(VirtualKey key) { UserKey(key, true); }      // the user presses and keeps holding
  void ReleaseKey(VirtualKey key) { UserKey(key, false); }  // the user lets go
  // The user's key event comes after the next `events` injected events, in
  // the middle of a batch if it falls there (Wine does not keep a batch
  // whole): a watched modifier is then held back to the batch's end.
  void UserKeyAfterInjected(std::size_t events, VirtualKey key, bool down) {
    userKeysDue_.push_back({injected_.size() + events, {key, down}});
  }
  // The backend cannot watch held keys (its hook could not be installed).
  void WatchCannotStart() { watchWorks_ = false; }
  // Windows removes the watch's hook, silently, as it does with a hook slow
  // to answer: the watch sees no key event from here on (Wine never does
  // this). The backend notices it by its own events no longer passing.
  void SystemRemovesWatch() { watchRemoved_ = true; }
  // Something that happens during the engine's next pause not yet claimed
  // (actions queued one per pause).
  void DuringNextPause(std::function<void()> action) { duringPause_.push_back(std::move(action)); }
  // Something that happens once the engine has seen the game take its keys
  // for the count-th time from now (twice a line).
  void AfterGameTookKeys(std::size_t count, std::function<void()> action) {
    actionAtWaitTaken_ = {waitsTaken_ + count, std::move(action)};
  }
  // Save keeps the player's clipboard only in part (a format too large).
  void SaveKeepsOnlyPart() { savePartial_ = true; }
  void OtherProgramOpensClipboard() { heldByOther_ = true; }
  void OtherProgramClosesClipboard() { heldByOther_ = false; }
  // Another program empties the clipboard (our offer with it) or adds to it.
  void ClearClipboard() {
    formats_.clear();
    offerOpen_ = false;
  }
  void PutOnClipboard(unsigned format, Bytes bytes) {
    formats_[format] = std::move(bytes);
    marked_ = false;
    offerOpen_ = false;
  }
  // Text the player copied in another program, as the system keeps it.
  void PutTextOnClipboard(const std::u16string& text);
  // A program other than the game reads the clipboard: an offer is rendered
  // for it, which does not count as the game's read.
  void ReadClipboard();
  // A clipboard manager reads the clipboard as soon as it changes, ahead of
  // the game.
  void ManagerReadsEveryChange() { managerReads_ = true; }
  // The game handles its keys only when its thread is asked to answer
  // (WaitUntilTaken) or when the test lets it catch up.
  void GameLagsBehindItsKeys() { gameLags_ = true; }
  void GameCatchesUp();
  // Watchers of the foreground hear of it.
  void SetForeground(WindowId window) { foregroundWindows_.BringToFront(window); }
  void GameReadsOnPaste(bool reads) { gameReads_ = reads; }
  void GameIntegrity(Integrity integrity) { gameIntegrity_ = integrity; }
  // The system takes only `events` events of the injection after the next
  // `later` ones.
  void CutInjection(std::size_t later, std::size_t events) {
    cutAfter_ = later;
    cutTo_ = events;
  }
  void AdvanceClock(std::uint64_t milliseconds);

  // Clock
  std::uint64_t NowMilliseconds() override { return now_; }
  // ShoutThread
  void Post(std::function<void()> work) override;
  void PostAfter(std::uint32_t milliseconds, std::function<void()> work) override;
  void Report(std::function<void()> report) override { report(); }
  void Pause(std::uint32_t milliseconds) override;
  void Finish() override {}
  // KeyInput
  std::size_t Inject(const std::vector<KeyEvent>& events) override;
  void HoldUsersModifiers() override { holding_ = true; }
  bool IsDown(VirtualKey key) override;
  void PrepareToWatch() override;
  void WatchHeld() override;
  void NoteHeldAtRead(const std::vector<VirtualKey>& down) override;
  HeldModifiers HeldByUser() override;
  void StopWatching() override { watchInstalled_ = false; }
  bool WaitUntilTaken(WindowId window) override;
  // TransportClipboard
  ClipboardAccess Save() override;
  ClipboardAccess Offer(const Bytes& payload, WindowId target) override;
  ReadWait WaitForRead(std::uint32_t timeoutMs) override;
  ClipboardAccess Restore() override;
  ClipboardAccess PutText(const std::u16string& text) override;
  ClipboardText ReadText(std::size_t maxUnits) override;
  // TargetWindows
  WindowId Foreground() override { return foregroundWindows_.Current(); }
  Integrity IntegrityAgainstOurs(WindowId window) override;

 private:
  void UserKey(VirtualKey key, bool down);
  bool WatchAlive() const { return watchInstalled_ && !watchRemoved_; }
  void Apply(const KeyEvent& e);
  unsigned ModifiersDown() const;  // as a hotkey's mask, from the keys logically down
  void Arrive(const KeyEvent& e);
  void GameHandles(const ArrivedKey& k);
  void RunWork();
  void ManagerReads();

  IconvTextCodec codec_;
  FakeFileSystem files_;
  FakeUi ui_;
  FakeHotKeys hotkeys_;
  FakeMessageBoxes messageBoxes_;
  FakeNameDialogs nameDialogs_;
  FakeKeyNames keyNames_;
  FakeUserSettings userSettings_;
  FakeTray tray_;
  FakeWebBrowsers webBrowsers_{*this};
  FakeShell shell_;
  // The game (class "Warcraft III") in front, the other window a chat program's.
  FakeForeground foregroundWindows_;

  std::uint64_t now_ = 1000000;
  std::deque<std::function<void()>> work_;
  std::multimap<std::uint64_t, std::function<void()>> later_;  // by due time
  bool working_ = false;
  std::deque<std::function<void()>> duringPause_;
  std::size_t waitsTaken_ = 0;
  std::pair<std::size_t, std::function<void()>> actionAtWaitTaken_;

  std::array<bool, 256> logical_{}, physical_{};
  std::vector<KeyEvent> injected_;
  std::vector<ArrivedKey> arrived_;
  struct DueUserKey {
    std::size_t afterInjected;  // count of injected events it follows
    KeyEvent event;
  };
  std::vector<DueUserKey> userKeysDue_;
  std::vector<KeyEvent> heldBack_;  // the user's, until the batch ends
  bool holding_ = false;            // from HoldUsersModifiers or a batch's start to its end
  bool watchInstalled_ = false;
  bool watchRemoved_ = false;
  bool watchWorks_ = true;
  // What the watch knows: the modifiers it takes as held, and those it saw
  // an event of in this run.
  std::array<bool, 256> watchHeld_{}, seen_{};
  bool preparedToWatch_ = false;
  std::size_t cutAfter_ = 0;
  std::size_t cutTo_ = SIZE_MAX;

  bool gameReads_ = true;
  bool gameLags_ = false;
  std::vector<ArrivedKey> lagging_;  // reached the game, not yet handled
  std::vector<Bytes> gamePasted_;
  Integrity gameIntegrity_ = Integrity::NotHigher;

  bool heldByOther_ = false;
  std::map<unsigned, Bytes> formats_;
  bool marked_ = false;
  Bytes offer_;             // what the clipboard renders on request
  bool offerOpen_ = false;  // offered and not yet read by the game
  bool readByGame_ = false;
  bool readElsewhere_ = false;
  bool managerReads_ = false;
  bool saved_ = false;
  bool savePartial_ = false;
  std::map<unsigned, Bytes> savedFormats_;

  std::vector<std::string> log_;
};

std::string HexBytes(const Bytes& bytes);  // "E5 96 8A"

}  // namespace bv::platform
