// Shout cost under Wine, side by side in one run: what the shout engine takes
// per line beyond its fixed pauses, with the real shout thread, clipboard and
// SendInput, its keys going to the chat-line stand-in in front; against a
// floor that does a line's same work in plain Win32 (line_floor.h): the
// player's one-format clipboard saved and put back, CF_TEXT offered by
// delayed rendering, Enter, Ctrl+V and Enter injected, the game's read
// awaited before the line is sent.
//
// Usage: shout_cost_wine.exe CHAT_LOG [ROUNDS]
//   CHAT_LOG  the stand-in's log of sent messages: before each shout the bench
//             waits until the previous one has arrived there, so that every
//             shout starts with the game idle, as after a player's press.

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/win32_desktop.h"
#include "shout/chat_payload.h"
#include "shout/shout_engine.h"
#include "line_floor.h"
#include "shout_texts.h"
#include "stats.h"

namespace {

using bv::bench::Spread;
using bv::bench::Summarise;

constexpr double kRatioGoal = 1.15;

double NowUs() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1e6 / frequency;
}

std::size_t CountRecords(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::size_t lines = 0;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    for (DWORD i = 0; i < got; ++i) lines += buffer[i] == '\n' ? 1 : 0;
  }
  ::CloseHandle(file);
  return lines;
}

// The game has sent every message so far: the next shout finds it idle.
bool WaitForRecords(const std::wstring& path, std::size_t count) {
  ULONGLONG start = ::GetTickCount64();
  while (CountRecords(path) < count) {
    if (::GetTickCount64() - start > 10000) return false;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::Sleep(1);
  }
  return true;
}

// The engine's shout, from the press to its report on this thread, less the
// pauses it must make; per line, in microseconds. It starts once the pause
// after the last line sent is over, as a press that comes a while after the
// shout before: that pause is not the line's cost.
double EngineShout(bv::shout::ShoutEngine& engine, bool& done, const std::u16string& text, int lines) {
  ::Sleep(bv::shout::ShoutEngine::kLinePauseMs);
  done = false;
  double start = NowUs();
  engine.Submit(text);
  MSG msg;
  while (!done && ::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  double elapsed = NowUs() - start;
  return (elapsed - bv::bench::FixedPausesMs(lines) * 1000.0) / lines;
}

// What the player had copied: one format, which neither side may lose.
constexpr char kPlayersBytes[] = "the player's own clipboard";

UINT PlayersFormat() { return ::RegisterClipboardFormatW(L"BvBenchPlayersData"); }

// Other programs open the clipboard after each change (under Wine, its X11
// clipboard thread): a check waits for them.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (::OpenClipboard(owner)) return true;
    ::Sleep(5);
  }
  return false;
}

bool PutPlayersClipboard(HWND owner) {
  if (!OpenClipboardSoon(owner)) return false;
  ::EmptyClipboard();
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof kPlayersBytes);
  std::memcpy(::GlobalLock(block), kPlayersBytes, sizeof kPlayersBytes);
  ::GlobalUnlock(block);
  bool put = ::SetClipboardData(PlayersFormat(), block) != nullptr;
  if (!put) ::GlobalFree(block);
  ::CloseClipboard();
  return put;
}

// The clipboard holds the player's one format and bytes, and nothing else.
bool PlayersClipboardIntact(HWND owner) {
  if (!OpenClipboardSoon(owner)) return false;
  int formats = ::CountClipboardFormats();
  HANDLE data = ::GetClipboardData(PlayersFormat());
  const void* bytes = data != nullptr ? ::GlobalLock(data) : nullptr;
  bool same = bytes != nullptr && ::GlobalSize(data) >= sizeof kPlayersBytes &&
              std::memcmp(bytes, kPlayersBytes, sizeof kPlayersBytes) == 0;
  if (bytes != nullptr) ::GlobalUnlock(data);
  ::CloseClipboard();
  return formats == 1 && same;
}

// A low-level keyboard hook that only passes each event on, on a thread of
// its own, put in for a shout and taken out after it as the engine's watch
// is: the floor with a hook does a line's work with what any hook costs each
// key (under Wine, SendInput waits for every hook in the system to answer).
class EmptyHookThread {
 public:
  EmptyHookThread()
      : done_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), thread_([this] { Run(); }) {
    while (threadId_.load() == 0) ::Sleep(1);
  }
  ~EmptyHookThread() {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    ::CloseHandle(done_);
  }
  EmptyHookThread(const EmptyHookThread&) = delete;
  EmptyHookThread& operator=(const EmptyHookThread&) = delete;

  void In() { Ask(kIn); }
  void Out() { Ask(kOut); }

 private:
  static constexpr UINT kIn = WM_APP + 1, kOut = WM_APP + 2;
  static LRESULT CALLBACK PassOn(int code, WPARAM message, LPARAM data) {
    return ::CallNextHookEx(nullptr, code, message, data);
  }
  void Ask(UINT command) {
    ::PostThreadMessageW(threadId_, command, 0, 0);
    ::WaitForSingleObject(done_, INFINITE);
  }
  void Run() {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    threadId_ = ::GetCurrentThreadId();
    HHOOK hook = nullptr;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (msg.message == kIn && hook == nullptr) {
        hook = ::SetWindowsHookExW(WH_KEYBOARD_LL, PassOn, ::GetModuleHandleW(nullptr), 0);
      } else if (msg.message == kOut && hook != nullptr) {
        ::UnhookWindowsHookEx(hook);
        hook = nullptr;
      }
      ::SetEvent(done_);
    }
    if (hook != nullptr) ::UnhookWindowsHookEx(hook);
  }

  HANDLE done_;
  std::atomic<DWORD> threadId_{0};
  std::thread thread_;
};

// The floor's line, from the start to the line sent and the clipboard back.
double FloorShout(bv::bench::LineFloor& floor, const std::string& payload, bool& read) {
  double start = NowUs();
  read = floor.Shout(payload);
  return NowUs() - start;
}

double HookedFloorShout(bv::bench::LineFloor& floor, EmptyHookThread& hook, const std::string& payload,
                        bool& read) {
  double start = NowUs();
  hook.In();
  read = floor.Shout(payload);
  hook.Out();
  return NowUs() - start;
}

void PrintRow(const char* name, const Spread& s, double reference) {
  std::printf("  %-26s %6zu  %9.1f  %9.1f  %9.1f  %9.1f  %9.1f   %6.2fx\n", name, s.n, s.median, s.p10, s.p90, s.min,
              s.max, s.median / reference);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: shout_cost_wine CHAT_LOG [ROUNDS]\n");
    return 2;
  }
  std::string logArg = argv[1];
  std::wstring log(logArg.begin(), logArg.end());
  int rounds = argc > 2 ? std::atoi(argv[2]) : 40;

  bv::platform::win32::Win32Desktop desktop;
  bool done = false;
  bv::shout::ShoutEngine engine(desktop, [&done](bv::shout::ShoutResult) { done = true; });
  bv::platform::win32::UniqueWindow owner = bv::platform::win32::CreateMessageWindow();
  bv::platform::Bytes bytes = bv::shout::ChatPayload(desktop.text(), bv::bench::OneLineText());
  const std::string payload(bytes.begin(), bytes.end());
  bv::bench::LineFloor floor;
  EmptyHookThread emptyHook;
  if (!PutPlayersClipboard(owner.get()) || !PlayersClipboardIntact(owner.get())) {
    std::printf("shout_cost_wine: the clipboard did not take the player's one format\n");
    return 1;
  }

  std::vector<double> engineOne, engineTen, floorOne, hookedFloorOne;
  std::size_t records = CountRecords(log);
  int unread = 0, lostByEngine = 0, lostByFloor = 0;
  // After each shout: the line arrived, and the player's clipboard is back.
  auto arrived = [&](std::size_t lines, int& lost) {
    records += lines;
    bool ok = WaitForRecords(log, records);
    if (!PlayersClipboardIntact(owner.get())) {
      ++lost;
      PutPlayersClipboard(owner.get());
    }
    return ok;
  };
  for (int round = -3; round < rounds; ++round) {  // three rounds of warm-up
    // Alternating, so that a busy moment of the machine falls on each kind.
    double one = 0, least = 0, hooked = 0;
    bool read = true, readHooked = true, ok = true;
    for (int turn = 0; turn < 3; ++turn) {
      switch ((turn + round + 3) % 3) {
        case 0:
          one = EngineShout(engine, done, bv::bench::OneLineText(), 1);
          ok = arrived(1, lostByEngine) && ok;
          break;
        case 1:
          least = FloorShout(floor, payload, read);
          ok = arrived(1, lostByFloor) && ok;
          break;
        default:
          hooked = HookedFloorShout(floor, emptyHook, payload, readHooked);
          ok = arrived(1, lostByFloor) && ok;
          break;
      }
    }
    read = read && readHooked;
    unread += read ? 0 : 1;
    double ten = EngineShout(engine, done, bv::bench::TenLineText(), 10);
    ok = arrived(10, lostByEngine) && ok;
    if (!ok) {
      std::printf("shout_cost_wine: the game did not log %zu messages within 10 s\n", records);
      return 1;
    }
    if (round < 0) continue;
    engineOne.push_back(one);
    floorOne.push_back(least);
    hookedFloorOne.push_back(hooked);
    engineTen.push_back(ten);
  }
  if (unread > 0 || lostByEngine > 0 || lostByFloor > 0) {
    std::printf("shout_cost_wine: %d floor lines unread by the game; the player's clipboard lost by %d of the "
                "engine's shouts and %d of the floor's\n",
                unread, lostByEngine, lostByFloor);
    return 1;
  }

  Spread least = Summarise(floorOne), hookedLeast = Summarise(hookedFloorOne), one = Summarise(engineOne),
         ten = Summarise(engineTen);
  std::printf("Shout cost per line under Wine beyond the fixed pauses, microseconds (keys to the stand-in)\n");
  std::printf("  %-26s %6s  %9s  %9s  %9s  %9s  %9s   %7s\n", "", "shouts", "median", "p10", "p90", "min", "max",
              "/floor");
  PrintRow("floor, one line", least, least.median);
  PrintRow("floor with an empty hook", hookedLeast, least.median);
  PrintRow("engine, one-line text", one, least.median);
  PrintRow("engine, ten-line text", ten, least.median);
  double ratio = one.median / least.median;
  bool met = ratio <= kRatioGoal;
  std::printf("  the player's one-format clipboard was back after every shout of both\n");
  std::printf("  Goal: the engine's line within %.2fx the floor's: %s (%.2fx)\n", kRatioGoal,
              met ? "met" : "NOT met", ratio);
  char figure[128];
  std::snprintf(figure, sizeof figure, "shout cost/line, Wine: engine %.0f us / floor %.0f us", one.median,
                least.median);
  std::printf("SUMMARY|%s|%.2fx|<= %.2fx|%s\n", figure, ratio, kRatioGoal, met ? "met" : "not met");
  bv::bench::PrintSummary("shout cost/line, Wine, ten-line text", ten.median, "reference", "-");
  // What the engine costs beyond a line's work with the hook any watch of
  // the player's keys needs.
  const double overHooked = one.median / hookedLeast.median;
  std::printf("  the engine against the floor with an empty hook: %.2fx (the hook alone: %.2fx the floor)\n",
              overHooked, hookedLeast.median / least.median);
  std::printf("SUMMARY|shout cost/line, Wine: engine %.0f us / floor with an empty hook %.0f us|%.2fx|reference|-\n",
              one.median, hookedLeast.median, overHooked);
  return 0;
}
