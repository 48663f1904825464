// Looks at the windows of other programs the way a test needs to, and prints
// what it sees as tab-separated UTF-8 lines on standard output:
//
//   probe.exe dump
//     F  <foreground> <focus> <desktop>            (window handles in hex, 0 = none;
//        <desktop> is the desktop window, Wine's foreground when it has none)
//     W  <hwnd> <parent> <id> <class> <text> <left> <top> <width> <height> <visible> <enabled> <checked>
//        one line for every top-level window of this desktop and, after it,
//        every descendant; rectangles are screen pixels; <checked> is the
//        button check state, or -1 when the window is no shown button.
//        Top-level windows show their caption, hidden controls no text.
//
//   probe.exe items <hwnd> [<index>...]
//     N  <count> <selected>                        (selected: -1 = none)
//     I  <index> <text>                            one line per entry asked for
//        the entries of a combo box (a list that has no window per entry),
//        all of them in list order when no index is given. Each entry costs
//        a round trip to the list's program: ask a long list for a few.
//
//   probe.exe answers <hwnd> <count> <interval ms>
//     A  <slowest ms>                              a message sent to the window
//        <count> times, one every <interval>; how long the slowest took to be
//        answered (5000 when one was not answered in 5 s)
//
//   probe.exe front <caption> | front-window <hwnd>
//     T  <hwnd> <X window>                         the shown top-level window of
//        that caption, or the one given (none: the probe ends with 1), and
//        the X server's window that Wine shows it in
//     U  <threads> <unanswered>                    every other thread with a shown
//        window (and the desktop's) has handled what was sent to it before:
//        under Wine, its X server notes of earlier switches
//     R  <foreground before> <class> <caption>     only when the window was not
//        Wine's foreground then, and has been made it
//     F  <foreground> <focus> <desktop>            as dump, afterwards
//
//   probe.exe end-session
//        ends the session as Windows does, for the top-level windows of
//        every other program but the desktop's: WM_QUERYENDSESSION to each,
//        waiting for its answer however long the player takes (Windows waits
//        on its own screen; wineboot --end-session puts up a box of its own
//        after five seconds, and its wait can then end the session without
//        the answer), stopping at the first refusal; then WM_ENDSESSION with
//        the outcome to the windows asked; a program whose windows all let
//        the session end is ended, as Windows ends it. Exit code 0: the
//        session ended; 1: a program refused.
//
//   probe.exe hold-hotkey <modifiers> <vk> <flag path>
//        registers the hotkey as another program would (a screenshot key, an
//        overlay), creates the flag file once it holds it and holds it while
//        the file is there; deleted, it lets go and ends (exit code 0). Ends
//        with 1 when the system refuses the hotkey, with 3 after two minutes.
//
//   probe.exe clipboard-set <text> [<MiB>]         the clipboard holds the text and,
//        with a size, a registered format "BrelvoxTestLargeFormat" of that many
//        mebibytes, as a player's clipboard after copying a large picture
//   probe.exe clipboard-get
//     T  <text>                                    the clipboard's text (CF_UNICODETEXT)
//
// Texts are read with WM_GETTEXT under a timeout, so a window of another
// process that does not answer cannot hang the probe (GetWindowText does not
// ask another process's window for its text, only for a caption it cached).

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../wide_text.h"

namespace {

constexpr UINT kTimeoutMs = 1000;

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Tabs and line breaks would break the line format; they are shown escaped.
std::string Field(const std::wstring& text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kTimeoutMs, &copied)) {
    return {};
  }
  text.resize(copied);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

int CheckedOf(HWND window, const std::wstring& className) {
  if (_wcsicmp(className.c_str(), L"Button") != 0) return -1;
  DWORD_PTR state = 0;
  if (!::SendMessageTimeoutW(window, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &state)) return -1;
  return static_cast<int>(state);
}

std::string Hex(HWND window) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
  return buffer;
}

// A top-level window's caption is known without asking its program; the text
// of a hidden control is never needed, and asking costs a round trip each.
std::wstring ShownText(HWND window, bool topLevel) {
  if (topLevel) {
    wchar_t caption[512] = {};
    ::GetWindowTextW(window, caption, 512);
    return caption;
  }
  return ::IsWindowVisible(window) ? TextOf(window) : std::wstring();
}

void PrintWindow(HWND window, bool topLevel) {
  std::wstring className = ClassOf(window);
  bool visible = ::IsWindowVisible(window) != FALSE;
  RECT r{};
  ::GetWindowRect(window, &r);
  HWND parent = ::GetAncestor(window, GA_PARENT);
  if (parent == ::GetDesktopWindow()) parent = nullptr;
  std::printf("W\t%s\t%s\t%ld\t%s\t%s\t%ld\t%ld\t%ld\t%ld\t%d\t%d\t%d\n", Hex(window).c_str(), Hex(parent).c_str(),
              static_cast<long>(::GetDlgCtrlID(window)), Field(className).c_str(), Field(ShownText(window, topLevel)).c_str(),
              r.left, r.top, r.right - r.left, r.bottom - r.top, visible ? 1 : 0,
              ::IsWindowEnabled(window) ? 1 : 0, visible ? CheckedOf(window, className) : -1);
}

BOOL CALLBACK OnChild(HWND window, LPARAM) {
  PrintWindow(window, false);
  return TRUE;
}

BOOL CALLBACK OnTopLevel(HWND window, LPARAM) {
  PrintWindow(window, true);
  ::EnumChildWindows(window, OnChild, 0);  // all descendants, not only direct children
  return TRUE;
}

void PrintForeground() {
  HWND foreground = ::GetForegroundWindow();
  HWND focus = nullptr;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (foreground != nullptr && ::GetGUIThreadInfo(::GetWindowThreadProcessId(foreground, nullptr), &info)) {
    focus = info.hwndFocus;
  }
  std::printf("F\t%s\t%s\t%s\n", Hex(foreground).c_str(), Hex(focus).c_str(), Hex(::GetDesktopWindow()).c_str());
}

void Dump() {
  PrintForeground();
  ::EnumWindows(OnTopLevel, 0);
}

BOOL CALLBACK OnShownTopLevel(HWND window, LPARAM threads) {
  if (::IsWindowVisible(window)) {
    reinterpret_cast<std::map<DWORD, HWND>*>(threads)->emplace(::GetWindowThreadProcessId(window, nullptr), window);
  }
  return TRUE;
}

// Under Wine each program reads the X server's notes of a switch (the window
// manager's WM_TAKE_FOCUS, FocusIn, FocusOut) only when its thread next looks
// at its messages, and acts on them then whatever happened since: a program
// that read a note of an earlier switch late takes Wine's foreground back, or
// gives it to the desktop window, while the X focus stays where the last
// switch put it. A thread answers a sent message only from its message loop,
// and before it waits again it reads the X server's notes: once it has
// answered twice, everything the server had told it before is handled.
// An argument as typed, Chinese included: char arguments come in the ANSI
// code page.
std::wstring WideArgument(int index) {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::wstring argument = arguments != nullptr && index < count ? arguments[index] : L"";
  ::LocalFree(arguments);
  return argument;
}

HWND ShownTopLevel(const std::wstring& caption) {
  for (HWND window = ::FindWindowExW(nullptr, nullptr, nullptr, caption.c_str()); window != nullptr;
       window = ::FindWindowExW(nullptr, window, nullptr, caption.c_str())) {
    if (::IsWindowVisible(window)) return window;
  }
  return nullptr;
}

void Front(HWND window) {
  std::map<DWORD, HWND> threads;
  ::EnumWindows(OnShownTopLevel, reinterpret_cast<LPARAM>(&threads));
  threads.emplace(::GetWindowThreadProcessId(::GetDesktopWindow(), nullptr), ::GetDesktopWindow());
  threads.erase(::GetCurrentThreadId());
  int unanswered = 0;
  for (const auto& [thread, shown] : threads) {
    for (int round = 0; round < 2; ++round) {
      DWORD_PTR result = 0;
      if (!::SendMessageTimeoutW(shown, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &result)) {
        ++unanswered;
        break;
      }
    }
  }
  std::printf("U\t%zu\t%d\n", threads.size(), unanswered);
  HWND before = ::GetForegroundWindow();
  if (before != window) {
    // Wine lets any program set the foreground; the window's thread takes
    // the activation when it next looks at its messages, answering ours.
    ::SetForegroundWindow(window);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &result);
    std::printf("R\t%s\t%s\t%s\n", Hex(before).c_str(), Field(ClassOf(before)).c_str(),
                Field(ShownText(before, true)).c_str());
  }
  PrintForeground();
}

// A list that stops answering ends the listing early, which the caller
// sees as fewer entries than it asked for.
bool PrintEntry(HWND combo, WPARAM index) {
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, index, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &length) ||
      static_cast<LRESULT>(length) == CB_ERR) {
    return false;
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kTimeoutMs, &copied) ||
      static_cast<LRESULT>(copied) == CB_ERR) {
    return false;
  }
  text.resize(copied);
  std::printf("I\t%lu\t%s\n", static_cast<unsigned long>(index), Field(text).c_str());
  return true;
}

void Items(HWND combo, int argc, char** indices) {
  DWORD_PTR count = 0, selected = 0;
  if (!::SendMessageTimeoutW(combo, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &count) ||
      !::SendMessageTimeoutW(combo, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &selected)) {
    return;
  }
  std::printf("N\t%ld\t%ld\n", static_cast<long>(static_cast<LRESULT>(count)),
              static_cast<long>(static_cast<LRESULT>(selected)));
  if (argc == 0) {
    for (WPARAM i = 0; i < count; ++i) {
      if (!PrintEntry(combo, i)) return;
    }
    return;
  }
  for (int i = 0; i < argc; ++i) {
    if (!PrintEntry(combo, static_cast<WPARAM>(std::strtoul(indices[i], nullptr, 10)))) return;
  }
}

void Answers(HWND window, int count, DWORD intervalMs) {
  LARGE_INTEGER frequency, before, after;
  ::QueryPerformanceFrequency(&frequency);
  double slowest = 0;
  for (int i = 0; i < count; ++i) {
    DWORD_PTR result = 0;
    ::QueryPerformanceCounter(&before);
    bool answered = ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    ::QueryPerformanceCounter(&after);
    double ms = answered ? static_cast<double>(after.QuadPart - before.QuadPart) * 1000.0 /
                               static_cast<double>(frequency.QuadPart)
                         : 5000.0;
    if (ms > slowest) slowest = ms;
    ::Sleep(intervalMs);
  }
  std::printf("A\t%.1f\n", slowest);
}

bool OpenClipboardSoon() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (::OpenClipboard(nullptr)) return true;
    ::Sleep(10);
  }
  return false;
}

// A block of the clipboard's: the bytes, or that many 'x' without bytes.
bool PutBlock(UINT format, const void* bytes, std::size_t size) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return false;
  void* data = ::GlobalLock(block);
  if (bytes != nullptr) {
    std::memcpy(data, bytes, size);
  } else {
    std::memset(data, 'x', size);
  }
  ::GlobalUnlock(block);
  if (::SetClipboardData(format, block) != nullptr) return true;
  ::GlobalFree(block);
  return false;
}

bool ClipboardSet(const std::string& utf8, std::size_t largeMebibytes) {
  std::wstring text = FromUtf8(utf8);
  if (!OpenClipboardSoon()) return false;
  ::EmptyClipboard();
  bool placed = PutBlock(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  if (placed && largeMebibytes > 0) {
    placed = PutBlock(::RegisterClipboardFormatW(L"BrelvoxTestLargeFormat"), nullptr, largeMebibytes << 20);
  }
  ::CloseClipboard();
  return placed;
}

void ClipboardGet() {
  if (!OpenClipboardSoon()) return;
  std::wstring text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) text = chars;
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  std::printf("T\t%s\n", ToUtf8(text).c_str());
}

struct SessionWindow {
  HWND window;
  DWORD process;
};

BOOL CALLBACK OnSessionWindow(HWND window, LPARAM windows) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  DWORD desktopProcess = 0;
  ::GetWindowThreadProcessId(::GetDesktopWindow(), &desktopProcess);
  if (process != ::GetCurrentProcessId() && process != desktopProcess) {
    reinterpret_cast<std::vector<SessionWindow>*>(windows)->push_back({window, process});
  }
  return TRUE;
}

int EndSession() {
  constexpr UINT kAnswerMs = 120000;  // a player who never answers fails the test, not the probe
  std::vector<SessionWindow> windows;
  ::EnumWindows(OnSessionWindow, reinterpret_cast<LPARAM>(&windows));
  std::size_t asked = 0;
  bool ending = true;
  for (; asked < windows.size() && ending; ++asked) {
    DWORD_PTR answer = TRUE;
    if (::SendMessageTimeoutW(windows[asked].window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, kAnswerMs, &answer)) {
      ending = answer != FALSE;
    }
  }
  for (std::size_t i = 0; i < asked; ++i) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(windows[i].window, WM_ENDSESSION, ending ? TRUE : FALSE, 0, SMTO_NORMAL, kAnswerMs, &result);
  }
  if (!ending) return 1;
  for (const SessionWindow& w : windows) {
    if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, w.process)) {
      ::TerminateProcess(process, 0);
      ::CloseHandle(process);
    }
  }
  return 0;
}

int HoldHotKey(UINT modifiers, UINT key, const char* flagPath) {
  constexpr int kId = 0x4242;
  constexpr DWORD kLongestMs = 120000;
  if (!::RegisterHotKey(nullptr, kId, modifiers, key)) return 1;
  std::wstring flag = FromUtf8(flagPath);
  HANDLE file = ::CreateFileW(flag.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ::UnregisterHotKey(nullptr, kId);
    return 2;
  }
  ::CloseHandle(file);
  DWORD started = ::GetTickCount();
  int result = 3;
  while (::GetTickCount() - started < kLongestMs) {
    if (::GetFileAttributesW(flag.c_str()) == INVALID_FILE_ATTRIBUTES) {
      result = 0;
      break;
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  }
  ::UnregisterHotKey(nullptr, kId);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "answers") {
    Answers(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 16))),
            std::atoi(argv[3]), static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10)));
    std::fflush(stdout);
    return 0;
  }
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "clipboard-set") {
    return ClipboardSet(argv[2], argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 0) ? 0 : 1;
  }
  if (argc == 5 && std::string(argv[1]) == "hold-hotkey") {
    return HoldHotKey(static_cast<UINT>(std::strtoul(argv[2], nullptr, 10)),
                      static_cast<UINT>(std::strtoul(argv[3], nullptr, 10)), argv[4]);
  }
  if (argc == 2 && std::string(argv[1]) == "end-session") return EndSession();
  if (argc == 2 && std::string(argv[1]) == "clipboard-get") {
    ClipboardGet();
    std::fflush(stdout);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "dump") {
    Dump();
    std::fflush(stdout);
    return 0;
  }
  if (argc == 3 && (std::string(argv[1]) == "front" || std::string(argv[1]) == "front-window")) {
    HWND window = std::string(argv[1]) == "front"
                      ? ShownTopLevel(WideArgument(2))
                      : reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 16)));
    if (window == nullptr || !::IsWindowVisible(window)) return 1;
    // Wine's X11 driver keeps the X window's id in this property of the window.
    auto xWindow = reinterpret_cast<UINT_PTR>(::GetPropW(window, L"__wine_x11_whole_window"));
    std::printf("T\t%s\t%llu\n", Hex(window).c_str(), static_cast<unsigned long long>(xWindow));
    Front(window);
    std::fflush(stdout);
    return 0;
  }
  if (argc >= 3 && std::string(argv[1]) == "items") {
    Items(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 16))), argc - 3, argv + 3);
    std::fflush(stdout);
    return 0;
  }
  // As a task manager asks a program's window to close.
  if (argc == 3 && std::string(argv[1]) == "close") {
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 16)));
    return ::PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  std::fprintf(stderr,
               "usage: probe dump | probe front <caption> | probe front-window <hwnd> | probe items <hwnd> [<index>...] | probe answers <hwnd> <count> <interval ms> |"
               " probe hold-hotkey <modifiers> <vk> <flag path> | probe clipboard-set <text> [<MiB>] | probe clipboard-get |"
               " probe close <hwnd> | probe end-session\n");
  return 2;
}
