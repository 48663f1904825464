// Hotkeys that belong to the game, under Wine: how soon the slots' hotkeys
// are registered after the game's window comes to the foreground, and
// released after it leaves, with the real foreground events, hotkey controls
// and registrations. The game's window (class "Warcraft III") and a chat
// program's live on a thread of their own; the clock starts right before
// that thread calls SetForegroundWindow, so the figure includes the switch
// itself, and stops when a registration of our own thread's is first seen
// refused (or taken) for both combinations, which is after the program
// registered them.
//
// Usage: game_only_latency_wine.exe [ROUNDS]   (default 50)

#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../shout/stats.h"
#include "hotkey/hotkey_control.h"
#include "platform/win32/win32_desktop.h"
#include "texts/interface_texts.h"
#include "ui/game_only_hotkeys.h"
#include "win32/foreground/desk_windows.h"
#include "win32/foreground/two_slots.h"

namespace {

constexpr double kGoalMs = 50;

double Ms(LONGLONG ticks) {
  static const double frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  return static_cast<double>(ticks) * 1000 / frequency;
}

LONGLONG Now() {
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return t.QuadPart;
}

// Handles this thread's messages without waiting and looks again, until
// both combinations are as wanted; the milliseconds since the desk thread
// called SetForegroundWindow, or a negative value after 5 s.
double Follow(bv::test::DeskWindows& desk, HWND window, bool registered) {
  desk.Front(window);
  LONGLONG deadline = Now() + static_cast<LONGLONG>(5000 / Ms(1));
  for (;;) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    if (bv::test::Taken(MOD_CONTROL, VK_F9) == registered && bv::test::Taken(MOD_CONTROL, VK_F10) == registered) {
      LONGLONG seen = Now();
      return ::GetForegroundWindow() == window ? Ms(seen - desk.frontedAt()) : -1;
    }
    if (Now() > deadline) return -1;
  }
}

void Report(const char* what, const std::vector<double>& ms) {
  bv::bench::Spread s = bv::bench::Summarise(ms);
  std::printf("%-52s median %6.2f ms   worst %6.2f ms   (%u switches, goal < %.0f ms: %s)\n", what, s.median, s.max,
              static_cast<unsigned>(s.n), kGoalMs, s.max < kGoalMs ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
  bv::platform::win32::Win32Desktop desktop;
  std::unique_ptr<bv::platform::Window> form =
      desktop.ui().CreateTopWindow(bv::platform::WindowOptions{u"Brelvox bench", 200, 100});
  bv::test::TwoSlots slots(desktop, *form);
  int told = 0;
  bv::ui::GameOnlyHotkeys follow(desktop.foreground(), desktop.hotkeys(), slots.keys,
                                 {bv::texts::kTakenTitle, bv::texts::kTakenText},
                                 [&told](const std::u16string&, const std::u16string&) { ++told; });
  bv::test::DeskWindows desk;
  follow.Start();

  std::vector<double> registered, released;
  int lost = 0;
  for (int round = 0; round < rounds + 1; ++round) {  // the first round warms up
    double off = Follow(desk, desk.other(), false);
    double on = Follow(desk, desk.game(), true);
    if (round == 0) continue;
    if (off < 0 || on < 0) {
      ++lost;
      continue;
    }
    released.push_back(off);
    registered.push_back(on);
  }
  follow.Stop();
  for (auto& key : slots.keys) key.reset();

  Report("game comes to the foreground -> hotkeys registered", registered);
  Report("game leaves the foreground   -> hotkeys released", released);
  if (lost > 0 || told > 0) std::printf("%d switches not followed within 5 s, %d conflicts told\n", lost, told);
  return lost == 0 && told == 0 ? 0 : 1;
}
