#pragma once
// The thread shouts run on, away from the user-interface thread, and the way
// back to it.

#include <cstdint>
#include <functional>

namespace bv::platform {

class ShoutThread {
 public:
  virtual ~ShoutThread() = default;
  // Any thread: runs work on the shout thread, after the work posted before.
  virtual void Post(std::function<void()> work) = 0;
  // Shout thread: runs work on the shout thread once milliseconds have
  // passed, between two works posted, never inside one.
  virtual void PostAfter(std::uint32_t milliseconds, std::function<void()> work) = 0;
  // Shout thread: runs report on the user-interface thread.
  virtual void Report(std::function<void()> report) = 0;
  // Shout thread: lets the time pass while answering the messages sent to
  // the thread's windows (a program reading our clipboard waits for them).
  virtual void Pause(std::uint32_t milliseconds) = 0;
  // User-interface thread: returns once every work posted so far has run.
  virtual void Finish() = 0;
};

}  // namespace bv::platform
