#pragma once
// The shout thread: a thread with a message loop that runs the work posted
// to it and owns the clipboard window of the shout transport; it starts with
// the first work posted. Reports go back
// through a window on the thread that made this object (the user-interface
// thread).

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/shout_thread.h"
#include "platform/win32/handles.h"
#include "platform/win32/transport_clipboard.h"

namespace bv::platform::win32 {

class Win32ShoutThread final : public ShoutThread {
 public:
  // clipboard: attached to a window of the shout thread for its life.
  explicit Win32ShoutThread(Win32TransportClipboard& clipboard);
  ~Win32ShoutThread() override;
  Win32ShoutThread(const Win32ShoutThread&) = delete;
  Win32ShoutThread& operator=(const Win32ShoutThread&) = delete;

  void Post(std::function<void()> work) override;
  void PostAfter(std::uint32_t milliseconds, std::function<void()> work) override;
  void Report(std::function<void()> report) override;
  void Pause(std::uint32_t milliseconds) override;
  void Finish() override;

  DWORD threadId() const { return threadId_; }

  // Window procedures.
  void RunReports();

 private:
  void Start();
  void Run(std::promise<void>& ready);
  void RunWork();
  void RunLater(UINT_PTR timer);

  Win32TransportClipboard& clipboard_;
  UniqueWindow reportWindow_;
  std::mutex mutex_;
  std::deque<std::function<void()>> work_;
  std::deque<std::function<void()>> reports_;
  std::map<UINT_PTR, std::function<void()>> later_;  // by thread timer; shout thread only
  DWORD threadId_ = 0;
  std::once_flag startOnce_;
  std::atomic<bool> started_{false};
  std::thread thread_;
};

}  // namespace bv::platform::win32
