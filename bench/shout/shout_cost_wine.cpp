// Shout cost under Wine, side by side in one run: what the shout engine takes
// per line beyond its fixed pauses, with the real shout thread, clipboard and
// SendInput, its keys going to the chat-line stand-in in front; against a
// minimal program doing the least that types the same line: the same key
// events injected and the clipboard filled once, nothing awaited. The
// engine's extra is what it does for the player: the clipboard saved and put
// back, the text handed over on request and the game's read awaited, the
// target and the key state checked.
//
// Usage: shout_cost_wine.exe CHAT_LOG [ROUNDS]
//   CHAT_LOG  the stand-in's log of sent messages: before each shout the bench
//             waits until the previous one has arrived there, so that every
//             shout starts with the game idle, as after a player's press.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/win32_desktop.h"
#include "shout/chat_payload.h"
#include "shout/shout_engine.h"
#include "shout_texts.h"
#include "stats.h"

namespace {

using bv::bench::Spread;
using bv::bench::Summarise;

constexpr double kRatioGoal = 1.5;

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
// pauses it must make; per line, in microseconds.
double EngineShout(bv::shout::ShoutEngine& engine, bool& done, const std::u16string& text, int lines) {
  done = false;
  double start = NowUs();
  engine.Submit(text);
  MSG msg;
  while (!done && ::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  double elapsed = NowUs() - start;
  return (elapsed - bv::bench::FixedPausesMs(lines) * 1000.0) / lines;
}

void Inject(std::initializer_list<std::pair<WORD, bool>> keys) {
  std::vector<INPUT> inputs;
  for (auto [vk, down] : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The least that types one line: open, fill the clipboard once, paste, send.
double MinimalShout(HWND owner, const bv::platform::Bytes& payload) {
  double start = NowUs();
  Inject({{VK_RETURN, true}, {VK_RETURN, false}});
  if (::OpenClipboard(owner)) {
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, payload.size());
    std::memcpy(::GlobalLock(block), payload.data(), payload.size());
    ::GlobalUnlock(block);
    if (::SetClipboardData(CF_TEXT, block) == nullptr) ::GlobalFree(block);
    ::CloseClipboard();
  }
  Inject({{VK_LCONTROL, true}, {'V', true}, {'V', false}, {VK_LCONTROL, false}});
  Inject({{VK_RETURN, true}, {VK_RETURN, false}});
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
  bv::platform::Bytes payload = bv::shout::ChatPayload(desktop.text(), bv::bench::OneLineText());

  std::vector<double> engineOne, engineTen, minimal;
  std::size_t records = CountRecords(log);
  for (int round = -3; round < rounds; ++round) {  // three rounds of warm-up
    // Alternating, so that a busy moment of the machine falls on each kind.
    double one = EngineShout(engine, done, bv::bench::OneLineText(), 1);
    bool ok = WaitForRecords(log, ++records);
    double least = MinimalShout(owner.get(), payload);
    ok = WaitForRecords(log, ++records) && ok;
    double ten = EngineShout(engine, done, bv::bench::TenLineText(), 10);
    records += 10;
    ok = WaitForRecords(log, records) && ok;
    if (!ok) {
      std::printf("shout_cost_wine: the game did not log %zu messages within 10 s\n", records);
      return 1;
    }
    if (round < 0) continue;
    engineOne.push_back(one);
    minimal.push_back(least);
    engineTen.push_back(ten);
  }

  Spread least = Summarise(minimal), one = Summarise(engineOne), ten = Summarise(engineTen);
  std::printf("Shout cost per line under Wine beyond the fixed pauses, microseconds (keys to the stand-in)\n");
  std::printf("  %-26s %6s  %9s  %9s  %9s  %9s  %9s   %7s\n", "", "shouts", "median", "p10", "p90", "min", "max",
              "/least");
  PrintRow("minimal program, one line", least, least.median);
  PrintRow("engine, one-line text", one, least.median);
  PrintRow("engine, ten-line text", ten, least.median);
  double ratio = one.median / least.median;
  bool met = ratio <= kRatioGoal;
  std::printf("  Goal: the engine's line within %.1fx the minimal program's: %s (%.2fx)\n", kRatioGoal,
              met ? "met" : "NOT met", ratio);
  char figure[128];
  std::snprintf(figure, sizeof figure, "shout cost/line, Wine: engine %.0f us / minimal %.0f us", one.median,
                least.median);
  std::printf("SUMMARY|%s|%.2fx|<= %.1fx|%s\n", figure, ratio, kRatioGoal, met ? "met" : "not met");
  bv::bench::PrintSummary("shout cost/line, Wine, ten-line text", ten.median, "reference", "-");
  return 0;
}
