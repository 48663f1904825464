#pragma once
// The program's one low-level keyboard hook, for both of its jobs: watching
// the user's modifier keys during a shout (ModifierTracker) and catching the
// game's combinations where the system does not tell of every switch of the
// foreground (KeyCatcher). Every key on the desktop waits for every such
// hook, so there is never more than one, it is in place only while a job
// wants it, and it lives on a thread of its own at high priority that does
// nothing else: it answers at once, and Windows removes a hook slow to
// answer, silently.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/win32/handles.h"
#include "platform/win32/key_catcher.h"
#include "platform/win32/modifier_tracker.h"

namespace bv::platform::win32 {

enum class HookJob : unsigned { WatchModifiers = 0, Catch = 1 };

enum class HookState {
  InPlace,
  Out,       // no job wants it
  Refused,   // the system would not put it in
  NoAnswer,  // the hook's thread did not answer in time
};

// The thread and its hook. Each job is asked for from one thread only (the
// watch from the shout thread, the catching from the user-interface thread).
class HookThread {
 public:
  // What the hook procedure tells of each key event, on the hook's thread.
  class Events {
   public:
    virtual ~Events() = default;
    // Whether the user's event is kept from the system.
    virtual bool OnUsersKey(std::uint32_t key, bool down) = 0;
    // One of a shout's events passed.
    virtual void OnOurKey() = 0;
    // A new hook went in: nothing that passed the one before counts.
    virtual void OnHookIn() = 0;
  };

  explicit HookThread(Events& events);
  ~HookThread();
  HookThread(const HookThread&) = delete;
  HookThread& operator=(const HookThread&) = delete;

  // Starts the thread unless it runs (its first message wait costs the
  // process about a megabyte under Wine, so it waits for the first need).
  // Either job's thread may be first.
  void Start();
  // The hook is in place while any job wants it. Returns once the thread has
  // looked (bounded).
  HookState Want(HookJob job, bool wanted);
  // Puts the hook in again, in case the system removed it (bounded, as Want).
  HookState Renew(HookJob job);
  bool InPlace() const { return inPlace_; }
  // From inside the hook procedure: taps the mask key once the procedure
  // has returned (no key is sent from inside it).
  void TapMaskSoon();
  // Ends the thread; the hook goes with it. Nothing is told after this.
  void Stop();

 private:
  void Run(HANDLE ready);
  HookState Ask(UINT command, HookJob job);
  void Look(bool renew, UniqueHook& hook);

  Events& events_;
  std::atomic<unsigned> wanted_{0};  // one bit per HookJob
  std::atomic<bool> inPlace_{false}, refused_{false};
  std::atomic<DWORD> threadId_{0};
  // Per job: the commands asked and answered so far, and the event the
  // answer sets (each job has one asking thread).
  std::atomic<std::uint64_t> asked_[2]{}, answered_[2]{};
  UniqueEvent done_[2];
  std::mutex starting_;  // around thread_'s start
  std::thread thread_;
};

// The two jobs and the hook they share.
class KeyboardHook final : private HookThread::Events {
 public:
  KeyboardHook() : thread_(*this), tracker_(thread_), catcher_(thread_) {}
  // The thread ends before the jobs it calls go.
  ~KeyboardHook() override { thread_.Stop(); }
  KeyboardHook(const KeyboardHook&) = delete;
  KeyboardHook& operator=(const KeyboardHook&) = delete;

  ModifierTracker& tracker() { return tracker_; }
  KeyCatcher& catcher() { return catcher_; }
  bool InPlace() const { return thread_.InPlace(); }

 private:
  // A caught key is never a modifier, and the watch keeps back only
  // modifiers: each event is the business of one job at most.
  bool OnUsersKey(std::uint32_t key, bool down) override {
    if (catcher_.OnUsersKey(key, down)) return true;
    return tracker_.OnUsersKey(static_cast<VirtualKey>(key), down) == ModifierTracker::KeyFate::HeldBack;
  }
  void OnOurKey() override { tracker_.OnOurKey(); }
  void OnHookIn() override { tracker_.OnHookIn(); }

  HookThread thread_;
  ModifierTracker tracker_;
  KeyCatcher catcher_;
};

}  // namespace bv::platform::win32
