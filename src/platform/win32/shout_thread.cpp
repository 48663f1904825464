#include "platform/win32/shout_thread.h"

#include "platform/win32/last_resort.h"
#include "platform/win32/message_wait.h"

namespace bv::platform::win32 {
namespace {

constexpr UINT kWorkMessage = WM_APP + 1;
constexpr UINT kReportMessage = WM_APP + 2;
constexpr wchar_t kClipboardClass[] = L"BrelvoxShoutClipboard";
constexpr wchar_t kReportClass[] = L"BrelvoxShoutReports";

// Both windows keep their object in the window's user data, from creation.
template <typename Object>
Object* ObjectOf(HWND window, UINT message, LPARAM lp) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Object*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK ClipboardWindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto* clipboard = ObjectOf<Win32TransportClipboard>(window, message, lp);
  LRESULT result = 0;
  if (clipboard != nullptr && clipboard->OnMessage(message, wp, result)) return result;
  return ::DefWindowProcW(window, message, wp, lp);
}

LRESULT CALLBACK ReportWindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto* thread = ObjectOf<Win32ShoutThread>(window, message, lp);
  if (message == kReportMessage && thread != nullptr) {
    thread->RunReports();
    return 0;
  }
  return ::DefWindowProcW(window, message, wp, lp);
}

HWND CreateMessageOnlyWindow(const wchar_t* className, WNDPROC proc, void* object) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = className;
  ::RegisterClassW(&wc);  // fails harmlessly once registered
  return ::CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, object);
}

}  // namespace

Win32ShoutThread::Win32ShoutThread(Win32TransportClipboard& clipboard)
    : clipboard_(clipboard), reportWindow_(CreateMessageOnlyWindow(kReportClass, ReportWindowProc, this)) {}

Win32ShoutThread::~Win32ShoutThread() {
  if (!started_) return;
  ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

// With the first shout, not with the program: a player who never shouts
// never pays for the thread.
void Win32ShoutThread::Start() {
  std::call_once(startOnce_, [this] {
    // Nothing to make that could fail and leave this wait, or the exit's,
    // without an end: the thread says when its queue is there.
    std::promise<void> ready;
    std::future<void> queueMade = ready.get_future();
    thread_ = std::thread([this, ready = std::move(ready)]() mutable { RunToTheEnd([&] { Run(ready); }); });
    queueMade.wait();
    started_ = true;
  });
}

void Win32ShoutThread::Run(std::promise<void>& ready) {
  MSG msg;
  ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // make the queue
  threadId_ = ::GetCurrentThreadId();
  UniqueWindow owner(CreateMessageOnlyWindow(kClipboardClass, ClipboardWindowProc, &clipboard_));
  clipboard_.Attach(owner.get());
  ready.set_value();
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == kWorkMessage) {
      RunWork();
    } else if (msg.hwnd == nullptr && msg.message == WM_TIMER) {
      RunLater(msg.wParam);
    } else {
      ::DispatchMessageW(&msg);
    }
  }
  clipboard_.Restore();  // the last chance for a player's clipboard not yet given back
  owner.reset();  // renders an offer still unread, while the clipboard still knows us
  clipboard_.Attach(nullptr);
}

void Win32ShoutThread::Post(std::function<void()> work) {
  Start();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_.push_back(std::move(work));
  }
  ::PostThreadMessageW(threadId_, kWorkMessage, 0, 0);
}

void Win32ShoutThread::RunWork() {
  std::function<void()> next;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (work_.empty()) return;
    next = std::move(work_.front());
    work_.pop_front();
  }
  next();
}

// A thread timer: its message waits in the queue behind the work posted
// before it comes due, and never runs inside a work's wait.
void Win32ShoutThread::PostAfter(std::uint32_t milliseconds, std::function<void()> work) {
  UINT_PTR timer = ::SetTimer(nullptr, 0, milliseconds, nullptr);
  if (timer != 0) later_[timer] = std::move(work);
}

void Win32ShoutThread::RunLater(UINT_PTR timer) {
  ::KillTimer(nullptr, timer);
  auto found = later_.find(timer);
  if (found == later_.end()) return;
  std::function<void()> work = std::move(found->second);
  later_.erase(found);
  work();
}

void Win32ShoutThread::Report(std::function<void()> report) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back(std::move(report));
  }
  ::PostMessageW(reportWindow_.get(), kReportMessage, 0, 0);
}

void Win32ShoutThread::RunReports() {
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (reports_.empty()) return;
      next = std::move(reports_.front());
      reports_.pop_front();
    }
    next();
  }
}

void Win32ShoutThread::Pause(std::uint32_t milliseconds) {
  WaitAnsweringUntil([] { return false; }, milliseconds);
}

// The shout thread may be sending to a window of this thread meanwhile (the
// wait for the game to take the keys, when the game is our own window).
// Without an event (CreateEventW failed) the flag is looked at every few
// milliseconds: a wait with nothing to wake it would never end.
void Win32ShoutThread::Finish() {
  if (!started_) return;  // nothing was ever posted
  constexpr DWORD kLookMs = 10;
  std::atomic<bool> finished{false};
  UniqueEvent done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  Post([&finished, event = done.get()] {
    if (event != nullptr) ::SetEvent(event);
    finished = true;
  });
  if (done) {
    while (!WaitAnsweringSentMessages(done.get(), INFINITE)) {
    }
  }
  while (!WaitAnsweringUntil([&finished] { return finished.load(); }, kLookMs)) {
  }
}

}  // namespace bv::platform::win32
