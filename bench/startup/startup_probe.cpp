// The start-up benchmarks' hands inside Wine: starts a program and times it
// until its window is shown and ready, reads its private memory, ticks the
// shouting switch, makes it shout, and closes it. Each command prints one
// line of "key=value" fields for bench/run-startup to read.
//
//   startup_probe start EXE TITLE ITEMS [keep]
//       Starts EXE in its own folder and times, from just before
//       CreateProcess:
//         idle_ms   WaitForInputIdle's return: the program's first wait for
//                   input, which its start-up runs before;
//         shown_ms  a visible top-level window of the process titled TITLE
//                   first seen (polled);
//         ready_ms  after that, the window first answering a sent message:
//                   CB_GETCOUNT from its drop-down list, which must hold
//                   ITEMS entries (ITEMS < 0: no list, WM_NULL is sent).
//       At idle_ms it checks the window is already shown and the list full.
//       Then closes the program, or with "keep" leaves it running.
//   startup_probe memory PID
//   startup_probe switch-on PID TITLE       clicks the window's check box
//   startup_probe shout PID LOG COUNT GAP_MS
//       Posts WM_HOTKEY to the process's message-only hotkey windows in turn, each
//       one again only GAP_MS (0: twice the keyboard repeat delay) after its
//       last press, and after each press waits for one more line in the chat
//       log LOG; a press that brings none within 2 s counts as ignored.
//   startup_probe close PID TITLE
//   startup_probe tree PID TITLE
//       The shown window titled TITLE and every window inside it, one line
//       each: depth, class, styles, place in the window's client area,
//       shown or not, font and text (fonts only where the system lets
//       another process read them: under Wine "system" for all); first the
//       client area's place on the screen, "client=LEFT,TOP,WIDTH,HEIGHT";
//       last "windows=N".

#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/handles.h"

namespace {

using UniqueHandle = bv::platform::win32::UniqueKernelHandle;
using bv::platform::win32::UniqueFile;
using UniqueArgv = bv::UniqueHandle<LPWSTR*, ::LocalFree>;

class Stopwatch {
 public:
  Stopwatch() {
    ::QueryPerformanceFrequency(&frequency_);
    ::QueryPerformanceCounter(&start_);
  }
  double Milliseconds() const {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_{}, start_{};
};

std::wstring Text(HWND window) {
  wchar_t buffer[256] = {};
  ::GetWindowTextW(window, buffer, 256);
  return buffer;
}

std::wstring ClassOf(HWND window) {
  wchar_t buffer[64] = {};
  ::GetClassNameW(window, buffer, 64);
  return buffer;
}

struct TopLevelQuery {
  DWORD pid;
  const std::wstring* title;  // nullptr: any title
  const wchar_t* cls;         // nullptr: any class
  bool visible;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
  auto* query = reinterpret_cast<TopLevelQuery*>(data);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (pid != query->pid) return TRUE;
  if ((::IsWindowVisible(window) != FALSE) != query->visible) return TRUE;
  if (query->cls != nullptr && ::lstrcmpiW(ClassOf(window).c_str(), query->cls) != 0) return TRUE;
  if (query->title != nullptr && Text(window) != *query->title) return TRUE;
  query->found.push_back(window);
  return TRUE;
}

std::vector<HWND> TopLevels(DWORD pid, const std::wstring* title, const wchar_t* cls, bool visible) {
  TopLevelQuery query{pid, title, cls, visible, {}};
  ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// Message-only windows of the process of a class: EnumWindows never lists them.
std::vector<HWND> MessageOnly(DWORD pid, const wchar_t* cls) {
  std::vector<HWND> found;
  for (HWND window = ::FindWindowExW(HWND_MESSAGE, nullptr, cls, nullptr); window != nullptr;
       window = ::FindWindowExW(HWND_MESSAGE, window, cls, nullptr)) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == pid) found.push_back(window);
  }
  return found;
}

HWND ShownWindow(DWORD pid, const std::wstring& title) {
  std::vector<HWND> found = TopLevels(pid, &title, nullptr, true);
  return found.empty() ? nullptr : found.front();
}

HWND AnyWindow(DWORD pid, const std::wstring& title) {
  HWND shown = ShownWindow(pid, title);
  if (shown != nullptr) return shown;
  std::vector<HWND> hidden = TopLevels(pid, &title, nullptr, false);
  return hidden.empty() ? nullptr : hidden.front();
}

struct DescendantQuery {
  const wchar_t* cls;
  LONG buttonType;  // for buttons: BS_* type in the low bits, or -1
  HWND found;
};

BOOL CALLBACK FindDescendantProc(HWND window, LPARAM data) {
  auto* query = reinterpret_cast<DescendantQuery*>(data);
  if (::lstrcmpiW(ClassOf(window).c_str(), query->cls) != 0) return TRUE;
  if (query->buttonType >= 0 && (::GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) != query->buttonType) return TRUE;
  query->found = window;
  return FALSE;
}

HWND Descendant(HWND top, const wchar_t* cls, LONG buttonType = -1) {
  DescendantQuery query{cls, buttonType, nullptr};
  ::EnumChildWindows(top, FindDescendantProc, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// The list's entry count, or -1 when the window does not answer in time.
LRESULT ListCount(HWND top, DWORD timeoutMs) {
  HWND list = Descendant(top, L"ComboBox");
  if (list == nullptr) return -1;
  DWORD_PTR count = 0;
  if (!::SendMessageTimeoutW(list, CB_GETCOUNT, 0, 0, SMTO_NORMAL, timeoutMs, &count)) return -1;
  return static_cast<LRESULT>(count);
}

bool Answers(HWND window, DWORD timeoutMs) {
  DWORD_PTR ignored = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored) != 0;
}

std::wstring FolderOf(const std::wstring& path) {
  std::wstring::size_type slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

void Fail(const char* what) {
  std::printf("error=%s code=%lu\n", what, ::GetLastError());
  std::fflush(stdout);
}

// Asks the program to close its window and waits for it to end; a program
// that does not end in time is terminated.
const char* CloseProcess(HANDLE process, DWORD pid, const std::wstring& title) {
  HWND window = AnyWindow(pid, title);
  if (window != nullptr) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process, 15000) == WAIT_OBJECT_0) return "graceful";
  }
  ::TerminateProcess(process, 1);
  ::WaitForSingleObject(process, 10000);
  return "terminated";
}

// --- start ---------------------------------------------------------------------

struct PollResult {
  double shownMs = -1;
  double readyMs = -1;
};

// Watches from outside what a person would see: the window, and then the
// window taking a message, which it does only from its message loop on.
void PollUntilReady(DWORD pid, const std::wstring& title, long items, const Stopwatch& clock, HANDLE process,
                    PollResult& result) {
  const double limitMs = 60000;
  while (clock.Milliseconds() < limitMs && ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
    HWND window = ShownWindow(pid, title);
    if (window != nullptr) {
      if (result.shownMs < 0) result.shownMs = clock.Milliseconds();
      bool ready = items < 0 ? Answers(window, 20000) : ListCount(window, 20000) == items;
      if (ready) {
        result.readyMs = clock.Milliseconds();
        return;
      }
    }
    ::Sleep(1);
  }
}

int Start(const std::wstring& exe, const std::wstring& title, long items, bool keep) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  std::wstring folder = FolderOf(exe);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  Stopwatch clock;
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &started)) {
    Fail("CreateProcess");
    return 1;
  }
  UniqueHandle process(started.hProcess), thread(started.hThread);
  const DWORD pid = started.dwProcessId;

  PollResult poll;
  std::thread poller(PollUntilReady, pid, std::cref(title), items, std::cref(clock), process.get(), std::ref(poll));

  DWORD waited = ::WaitForInputIdle(process.get(), 60000);
  double idleMs = clock.Milliseconds();
  // Straight after the wait: is the window there, and its list full?
  HWND atIdle = ShownWindow(pid, title);
  LRESULT itemsAtIdle = atIdle != nullptr && items >= 0 ? ListCount(atIdle, 20000) : -1;
  poller.join();

  DWORD exitCode = STILL_ACTIVE;
  ::GetExitCodeProcess(process.get(), &exitCode);
  std::printf("pid=%lu idle_ms=%.1f idle_wait=%s shown_ms=%.1f ready_ms=%.1f shown_at_idle=%d items_at_idle=%ld "
              "running=%d",
              pid, idleMs, waited == 0 ? "ok" : (waited == WAIT_TIMEOUT ? "timeout" : "failed"), poll.shownMs,
              poll.readyMs, atIdle != nullptr ? 1 : 0, static_cast<long>(itemsAtIdle), exitCode == STILL_ACTIVE ? 1 : 0);
  if (!keep) std::printf(" closed=%s", CloseProcess(process.get(), pid, title));
  std::printf("\n");
  return poll.readyMs >= 0 ? 0 : 1;
}

// --- memory ------------------------------------------------------------------

int Memory(DWORD pid) {
  UniqueHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
  if (!process) {
    Fail("OpenProcess");
    return 1;
  }
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!::GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
    Fail("GetProcessMemoryInfo");
    return 1;
  }
  std::printf("private=%llu working_set=%llu pagefile=%llu\n",
              static_cast<unsigned long long>(counters.PrivateUsage),
              static_cast<unsigned long long>(counters.WorkingSetSize),
              static_cast<unsigned long long>(counters.PagefileUsage));
  return 0;
}

// --- switch-on -----------------------------------------------------------------

int SwitchOn(DWORD pid, const std::wstring& title) {
  HWND window = ShownWindow(pid, title);
  HWND box = window != nullptr ? Descendant(window, L"Button", BS_AUTOCHECKBOX) : nullptr;
  if (box == nullptr) {
    Fail("no check box");
    return 1;
  }
  DWORD_PTR result = 0;
  // Sent, so that the click and everything it starts are done on return.
  if (!::SendMessageTimeoutW(box, BM_CLICK, 0, 0, SMTO_NORMAL, 20000, &result)) {
    Fail("BM_CLICK unanswered");
    return 1;
  }
  ::SendMessageTimeoutW(box, BM_GETCHECK, 0, 0, SMTO_NORMAL, 20000, &result);
  std::printf("checked=%d\n", result == BST_CHECKED ? 1 : 0);
  return result == BST_CHECKED ? 0 : 1;
}

// --- shout -----------------------------------------------------------------------

// Lines in a file that another program appends to.
class LineCounter {
 public:
  explicit LineCounter(std::wstring path) : path_(std::move(path)) {}
  long Count() {
    UniqueFile file(::CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return lines_;
    LARGE_INTEGER at;
    at.QuadPart = offset_;
    ::SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
      offset_ += read;
      for (DWORD i = 0; i < read; ++i) lines_ += buffer[i] == '\n' ? 1 : 0;
    }
    return lines_;
  }

 private:
  std::wstring path_;
  long long offset_ = 0;
  long lines_ = 0;
};

bool WaitForLines(LineCounter& log, long lines, DWORD timeoutMs) {
  Stopwatch waited;
  while (log.Count() < lines) {
    if (waited.Milliseconds() > timeoutMs) return false;
    ::Sleep(1);
  }
  return true;
}

// The keyboard repeat delay the program sees: the same prefix, the same setting.
unsigned RepeatDelayMilliseconds() {
  int delay = 1;
  ::SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
  return 250u * static_cast<unsigned>(delay + 1);
}

int Shout(DWORD pid, const std::wstring& logPath, long count, double gapMs) {
  // The program's one hidden hotkey window; the slots' ids are 1 to 8, given
  // in the order the slots were made.
  std::vector<HWND> windows = MessageOnly(pid, L"#32770");
  if (windows.size() != 1) {
    Fail("not one hotkey window");
    return 1;
  }
  const HWND hotKeyWindow = windows[0];
  constexpr std::size_t kSlots = 8;
  // Unless told otherwise, twice the quiet pause a control waits for (the
  // repeat delay and one 30 ms poll): its polls are timer ticks, which come
  // late on a busy machine.
  const unsigned repeatDelay = RepeatDelayMilliseconds();
  if (gapMs <= 0) gapMs = 2.0 * (repeatDelay + 30);
  LineCounter log(logPath);
  const long before = log.Count();
  std::vector<Stopwatch> lastPress(kSlots);
  std::vector<bool> pressed(kSlots, false);
  long confirmed = 0, missed = 0;
  Stopwatch clock;
  for (std::size_t next = 0; confirmed < count && missed <= 20; next = (next + 1) % kSlots) {
    // A control counts a press once until a quiet pause tells it the key was let go.
    while (pressed[next] && lastPress[next].Milliseconds() < gapMs) ::Sleep(1);
    // wParam: the slot's hotkey id; lParam: its Ctrl + F<n>, as the system would report it.
    ::PostMessageW(hotKeyWindow, WM_HOTKEY, next + 1, MAKELPARAM(MOD_CONTROL, VK_F1 + static_cast<int>(next)));
    lastPress[next] = Stopwatch();
    pressed[next] = true;
    if (WaitForLines(log, before + confirmed + 1, 2000)) {
      ++confirmed;
    } else {
      ++missed;
    }
  }
  std::printf("slots=%zu repeat_delay_ms=%u gap_ms=%.0f confirmed=%ld missed=%ld lines=%ld elapsed_ms=%.0f\n",
              kSlots, repeatDelay, gapMs, confirmed, missed, log.Count() - before, clock.Milliseconds());
  return confirmed == count ? 0 : 1;
}

// --- close -------------------------------------------------------------------------

int Close(DWORD pid, const std::wstring& title) {
  UniqueHandle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid));
  if (!process) {
    Fail("OpenProcess");
    return 1;
  }
  std::printf("closed=%s\n", CloseProcess(process.get(), pid, title));
  return 0;
}

// --- tree ------------------------------------------------------------------------

std::string Utf8(const std::wstring& text) {
  int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                   nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

std::string FontOf(HWND window) {
  auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  if (font == nullptr || ::GetObjectW(font, sizeof lf, &lf) == 0) return "system";
  char line[160];
  std::snprintf(line, sizeof line, "%s/%ld/%ld%s%s/%d", Utf8(lf.lfFaceName).c_str(), lf.lfHeight, lf.lfWeight,
                lf.lfItalic ? "/italic" : "", lf.lfUnderline ? "/underline" : "", lf.lfCharSet);
  return line;
}

void PrintWindowLine(HWND window, HWND top, int depth) {
  RECT r;
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
  std::printf("%d|%s|%08lx|%08lx|%ld,%ld,%ld,%ld|%s|%s|%s\n", depth, Utf8(ClassOf(window)).c_str(),
              static_cast<unsigned long>(::GetWindowLongW(window, GWL_STYLE)),
              static_cast<unsigned long>(::GetWindowLongW(window, GWL_EXSTYLE)), r.left, r.top, r.right - r.left,
              r.bottom - r.top, ::IsWindowVisible(window) ? "shown" : "hidden", FontOf(window).c_str(),
              Utf8(Text(window)).c_str());
}

// Children in their z-order, which is their creation order unless moved.
int PrintTree(HWND window, HWND top, int depth) {
  PrintWindowLine(window, top, depth);
  int count = 1;
  for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    count += PrintTree(child, top, depth + 1);
  }
  return count;
}

int Tree(DWORD pid, const std::wstring& title) {
  HWND top = ShownWindow(pid, title);
  if (top == nullptr) {
    Fail("no shown window");
    return 1;
  }
  RECT client;
  ::GetClientRect(top, &client);
  POINT origin{0, 0};
  ::ClientToScreen(top, &origin);
  std::printf("client=%ld,%ld,%ld,%ld\n", origin.x, origin.y, client.right, client.bottom);
  std::printf("windows=%d\n", PrintTree(top, top, 0));
  return 0;
}

int Usage() {
  std::printf("usage: startup_probe start EXE TITLE ITEMS [keep] | memory PID | switch-on PID TITLE |"
              " shout PID LOG COUNT GAP_MS | close PID TITLE | tree PID TITLE\n");
  return 2;
}

}  // namespace

int main() {
  int argc = 0;
  UniqueArgv argvOwner(::CommandLineToArgvW(::GetCommandLineW(), &argc));
  LPWSTR* argv = argvOwner.get();
  if (argv == nullptr || argc < 3) return Usage();
  const std::wstring command = argv[1];
  auto number = [&](int i) { return std::wcstol(argv[i], nullptr, 10); };
  int result = 2;
  if (command == L"start" && argc >= 5) {
    result = Start(argv[2], argv[3], number(4), argc >= 6 && std::wstring(argv[5]) == L"keep");
  } else if (command == L"memory") {
    result = Memory(static_cast<DWORD>(number(2)));
  } else if (command == L"switch-on" && argc >= 4) {
    result = SwitchOn(static_cast<DWORD>(number(2)), argv[3]);
  } else if (command == L"shout" && argc >= 6) {
    result = Shout(static_cast<DWORD>(number(2)), argv[3], number(4), static_cast<double>(number(5)));
  } else if (command == L"tree" && argc >= 4) {
    result = Tree(static_cast<DWORD>(number(2)), argv[3]);
  } else if (command == L"close" && argc >= 4) {
    result = Close(static_cast<DWORD>(number(2)), argv[3]);
  } else {
    return Usage();
  }
  std::fflush(stdout);
  return result;
}
