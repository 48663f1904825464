// Shout cost on the real desktop: DispatchShout with the system's clipboard
// and SendInput, its keys going to the foreground window of another program
// (the chat-line stand-in), and its pauses recorded instead of slept. The
// time it takes is what a shout costs beyond the pauses it must make. Each
// platform call is timed on the way through, so the cost can be split up.
// The calls a line is made of are then timed on their own, SendInput with
// and without a low-level keyboard hook in the process among them (the
// keyboard installs one while it holds a user's modifier let go).
//
// Usage: shout_cost_wine.exe CHAT_LOG [ROUNDS]
//   CHAT_LOG  the stand-in's log of sent messages: before each shout the bench
//             waits until the previous one has arrived there, so that every
//             shout starts with the game idle, as after a player's press.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/clipboard.h"
#include "platform/win32/keyboard.h"
#include "platform/win32/text_codec.h"
#include "shout/shout.h"
#include "shout_texts.h"
#include "stats.h"

namespace {

using bv::bench::Spread;
using bv::bench::Summarise;
namespace platform = bv::platform;

constexpr double kGoalUs = 1000;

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

// Where one shout's time went, in microseconds.
struct Costs {
  double keysOpen = 0;      // Send("{enter}" or "+{enter}"): opening the chat line
  double keysPaste = 0;     // Send("^v")
  double keysSend = 0;      // Send("{enter}") that sends the line, without waiting
  double keysSendWait = 0;  // the same with waiting: the round trips to the game included
  double clipOpen = 0;      // OpenClipboard, failed attempts included
  double clipFill = 0;      // EmptyClipboard, SetClipboardData, CloseClipboard
  double memory = 0;        // GlobalAlloc/Lock/Unlock/Free
  double codec = 0;         // UTF-16 to UTF-8
  int openFailures = 0;
  unsigned pausedMs = 0;    // what the shout asked the clock for
};

class RecordingClock final : public platform::Clock {
 public:
  explicit RecordingClock(Costs*& costs) : costs_(costs) {}
  void Sleep(std::uint32_t ms) override { costs_->pausedMs += ms; }

 private:
  Costs*& costs_;
};

class TimedKeyboard final : public platform::Keyboard {
 public:
  TimedKeyboard(platform::Keyboard& inner, Costs*& costs) : inner_(inner), costs_(costs) {}
  platform::SendOutcome Send(std::string_view keys, bool wait) override {
    // A shout's sends come in threes per line: open, paste, send.
    bool opening = keys != "^v" && !expectingSend_;
    double t0 = NowUs();
    platform::SendOutcome out = inner_.Send(keys, wait);
    double us = NowUs() - t0;
    if (keys == "^v") {
      costs_->keysPaste += us;
      expectingSend_ = true;
    } else if (opening) {
      costs_->keysOpen += us;
    } else {
      (wait ? costs_->keysSendWait : costs_->keysSend) += us;
      expectingSend_ = false;
    }
    return out;
  }
  void BeginRun() override { inner_.BeginRun(); }
  void EndRun() override { inner_.EndRun(); }

 private:
  platform::Keyboard& inner_;
  Costs*& costs_;
  bool expectingSend_ = false;
};

class TimedClipboard final : public platform::Clipboard {
 public:
  TimedClipboard(platform::Clipboard& inner, Costs*& costs) : inner_(inner), costs_(costs) {}
  bool Open(platform::WindowId owner) override {
    double t0 = NowUs();
    bool opened = inner_.Open(owner);
    costs_->clipOpen += NowUs() - t0;
    if (!opened) ++costs_->openFailures;
    return opened;
  }
  bool Empty() override { return Timed([&] { return inner_.Empty(); }); }
  bool SetData(unsigned format, platform::MemoryHandle block) override {
    return Timed([&] { return inner_.SetData(format, block); });
  }
  void Close() override {
    Timed([&] {
      inner_.Close();
      return true;
    });
  }

 private:
  template <typename F>
  bool Timed(F call) {
    double t0 = NowUs();
    bool result = call();
    costs_->clipFill += NowUs() - t0;
    return result;
  }
  platform::Clipboard& inner_;
  Costs*& costs_;
};

class TimedMemory final : public platform::GlobalMemory {
 public:
  TimedMemory(platform::GlobalMemory& inner, Costs*& costs) : inner_(inner), costs_(costs) {}
  platform::MemoryHandle Alloc(unsigned flags, std::size_t size) override {
    double t0 = NowUs();
    platform::MemoryHandle h = inner_.Alloc(flags, size);
    costs_->memory += NowUs() - t0;
    return h;
  }
  std::uint8_t* Lock(platform::MemoryHandle block) override {
    double t0 = NowUs();
    std::uint8_t* p = inner_.Lock(block);
    costs_->memory += NowUs() - t0;
    return p;
  }
  void Unlock(platform::MemoryHandle block) override {
    double t0 = NowUs();
    inner_.Unlock(block);
    costs_->memory += NowUs() - t0;
  }
  void Free(platform::MemoryHandle block) override {
    double t0 = NowUs();
    inner_.Free(block);
    costs_->memory += NowUs() - t0;
  }

 private:
  platform::GlobalMemory& inner_;
  Costs*& costs_;
};

class TimedCodec final : public platform::TextCodec {
 public:
  TimedCodec(platform::TextCodec& inner, Costs*& costs) : inner_(inner), costs_(costs) {}
  std::size_t WideToMultiByte(unsigned codePage, std::u16string_view text, std::uint8_t* out,
                              std::size_t outSize) override {
    double t0 = NowUs();
    std::size_t n = inner_.WideToMultiByte(codePage, text, out, outSize);
    costs_->codec += NowUs() - t0;
    return n;
  }
  std::u16string MultiByteToWide(unsigned codePage, const std::uint8_t* bytes, std::size_t size) override {
    return inner_.MultiByteToWide(codePage, bytes, size);
  }

 private:
  platform::TextCodec& inner_;
  Costs*& costs_;
};

// The real clipboard, memory and codec and the program's keyboard, with a
// clock that records, each timed on the way through. Nothing else is used by a shout.
class BenchDesktop final : public platform::Desktop {
 public:
  platform::Keyboard& keyboard() override { return keyboard_; }
  platform::Clipboard& clipboard() override { return clipboard_; }
  platform::GlobalMemory& memory() override { return memory_; }
  platform::TextCodec& text() override { return codec_; }
  platform::Clock& clock() override { return clock_; }
  platform::Ui& ui() override { std::abort(); }
  platform::HotKeys& hotkeys() override { std::abort(); }
  platform::MessageBoxes& messageBoxes() override { std::abort(); }
  platform::KeyNames& keyNames() override { std::abort(); }
  platform::UserSettings& userSettings() override { std::abort(); }
  platform::FileSystem& files() override { std::abort(); }
  platform::Tray& tray() override { std::abort(); }
  platform::WebBrowsers& webBrowsers() override { std::abort(); }
  platform::Shell& shell() override { std::abort(); }

  // Where the calls of the next shout are counted; null: nowhere that matters.
  void CountInto(Costs* costs) { costs_ = costs != nullptr ? costs : &scratch_; }

 private:
  Costs scratch_;
  Costs* costs_ = &scratch_;
  platform::win32::Win32Clipboard realClipboard_;
  platform::win32::Win32Memory realMemory_;
  platform::win32::Win32TextCodec realCodec_;
  platform::win32::Win32Keyboard realKeyboard_;
  RecordingClock clock_{costs_};
  TimedKeyboard keyboard_{realKeyboard_, costs_};
  TimedClipboard clipboard_{realClipboard_, costs_};
  TimedMemory memory_{realMemory_, costs_};
  TimedCodec codec_{realCodec_, costs_};
};

std::size_t CountRecords(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
  DWORD start = ::GetTickCount();
  while (CountRecords(path) < count) {
    if (::GetTickCount() - start > 10000) return false;
    ::Sleep(1);
  }
  return true;
}

// The keyboard skips its wait when the foreground window is on our own
// thread; the figures mean something only with another program in front.
bool ForegroundIsAnotherProgram(std::string* title) {
  HWND foreground = ::GetForegroundWindow();
  if (foreground == nullptr) return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(foreground, &process);
  char text[256] = {};
  ::GetWindowTextA(foreground, text, sizeof text);
  if (title != nullptr) *title = text;
  return process != ::GetCurrentProcessId();
}

struct Kind {
  const char* name;
  std::u16string text;
  int lines;
  std::vector<Costs> shouts;
  std::vector<double> perLineUs;
};

// One shout; its cost per line joins kind. False when the game never got it.
bool Shout(BenchDesktop& desktop, Kind& kind, const std::wstring& log, std::size_t& expectedRecords) {
  Costs costs;
  desktop.CountInto(&costs);
  double t0 = NowUs();
  bv::shout::DispatchShout(desktop, kind.text);
  double elapsed = NowUs() - t0;
  desktop.CountInto(nullptr);
  unsigned fixed = bv::bench::FixedPausesMs(kind.lines);
  // Pauses beyond the fixed ones (clipboard retries) are waiting all the same.
  double extraUs = costs.pausedMs > fixed ? (costs.pausedMs - fixed) * 1000.0 : 0;
  kind.shouts.push_back(costs);
  kind.perLineUs.push_back((elapsed + extraUs) / kind.lines);
  expectedRecords += static_cast<std::size_t>(kind.lines);
  return WaitForRecords(log, expectedRecords);
}

template <typename F>
Spread TimeEach(int times, F call) {
  std::vector<double> us;
  for (int i = 0; i < times; ++i) {
    double t0 = NowUs();
    call();
    us.push_back(NowUs() - t0);
  }
  return Summarise(us);
}

// SendInput of one key tap (an unassigned key, which the game ignores), with
// and without a low-level keyboard hook in this process: the keyboard keeps
// one for telling the user's modifier keys from ours. Alternating blocks, so
// that the machine's load falls on both.
struct HookComparison {
  Spread without, with;
};

HookComparison SendInputWithAndWithoutHook() {
  auto tap = [] {
    INPUT inputs[2] = {};
    for (INPUT& in : inputs) {
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = platform::vk::kMenuMask;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
  };
  std::vector<double> without, with;
  for (int block = 0; block < 5; ++block) {
    for (int i = 0; i < 20; ++i) {
      double t0 = NowUs();
      tap();
      without.push_back(NowUs() - t0);
    }
    platform::win32::ModifierTracker tracker;
    tracker.Watch();  // the hook is in only while a held modifier is let go
    for (int i = 0; i < 20; ++i) {
      double t0 = NowUs();
      tap();
      with.push_back(NowUs() - t0);
    }
  }
  return {Summarise(without), Summarise(with)};
}

void PrintSpreadRow(const char* name, const Spread& s, double reference) {
  std::printf("  %-20s %6zu  %9.1f  %9.1f  %9.1f  %9.1f  %9.1f   %6.2fx   %6.2fx\n", name, s.n, s.median, s.p10, s.p90,
              s.min, s.max, s.median / reference, s.median / kGoalUs);
}

double MedianPerLine(const Kind& kind, double Costs::*field) {
  std::vector<double> v;
  for (const Costs& c : kind.shouts) v.push_back(c.*field / kind.lines);
  return Summarise(v).median;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: shout_cost_wine CHAT_LOG [ROUNDS]\n");
    return 2;
  }
  std::string logArg = argv[1];
  std::wstring log(logArg.begin(), logArg.end());
  int rounds = argc > 2 ? std::atoi(argv[2]) : 30;

  std::string title;
  if (!ForegroundIsAnotherProgram(&title)) {
    std::printf("shout_cost_wine: the foreground window (\"%s\") is not another program's: no figures\n",
                title.c_str());
    return 1;
  }
  std::printf("Keys go to the foreground window \"%s\" of another process.\n", title.c_str());

  HookComparison hook = SendInputWithAndWithoutHook();
  Kind kinds[] = {{"one-line", bv::bench::OneLineText(), 1, {}, {}},
                  {"ten-line", bv::bench::TenLineText(), 10, {}, {}}};
  std::size_t records = CountRecords(log);

  // Shouts in blocks, one-line and ten-line alternating within, so that a
  // busy moment of the machine falls on both.
  auto runBlock = [&](int shouts) {
    BenchDesktop desktop;
    for (int i = 0; i < shouts; ++i) {
      for (Kind& kind : kinds) {
        if (!ForegroundIsAnotherProgram(nullptr)) {
          std::printf("shout_cost_wine: the game lost the foreground during the run: no figures\n");
          return false;
        }
        if (!Shout(desktop, kind, log, records)) {
          std::printf("shout_cost_wine: the game did not log %zu messages within 10 s\n", records);
          return false;
        }
      }
    }
    return true;
  };
  constexpr int kBlocks = 5;
  int perBlock = (rounds + kBlocks - 1) / kBlocks;
  for (int block = -1; block < kBlocks; ++block) {
    int shouts = block < 0 ? 2 : perBlock;  // block -1 warms up: code loaded, windows made
    if (!runBlock(shouts)) return 1;
    if (block < 0) {
      for (Kind& kind : kinds) {
        kind.shouts.clear();
        kind.perLineUs.clear();
      }
    }
  }

  Spread one = Summarise(kinds[0].perLineUs);
  Spread ten = Summarise(kinds[1].perLineUs);
  std::printf("\nShout cost per line under Wine (real clipboard and SendInput, pauses recorded), microseconds\n");
  std::printf("  %-20s %6s  %9s  %9s  %9s  %9s  %9s   %7s   %7s\n", "text", "shouts", "median", "p10",
              "p90", "min", "max", "/1-line", "/goal");
  PrintSpreadRow("one-line", one, one.median);
  PrintSpreadRow("ten-line", ten, one.median);

  std::printf("\nWhere a line's time goes (median per line, microseconds)\n");
  std::printf("  %-48s %10s %10s\n", "", "one-line", "ten-line");
  struct Part {
    const char* name;
    double Costs::*field;
  } parts[] = {{"Send(\"{enter}\"), opening the chat line", &Costs::keysOpen},
               {"Send(\"^v\")", &Costs::keysPaste},
               {"Send(\"{enter}\"), sending, no wait", &Costs::keysSend},
               {"Send(\"{enter}\"), sending, wait until taken", &Costs::keysSendWait},
               {"OpenClipboard", &Costs::clipOpen},
               {"EmptyClipboard + SetClipboardData + Close", &Costs::clipFill},
               {"GlobalAlloc/Lock/Unlock/Free", &Costs::memory},
               {"UTF-8 conversion", &Costs::codec}};
  for (const Part& part : parts) {
    std::printf("  %-48s %10.1f %10.1f\n", part.name, MedianPerLine(kinds[0], part.field),
                MedianPerLine(kinds[1], part.field));
  }
  int failures = 0, shoutsRun = 0;
  unsigned retryMs = 0;
  for (const Kind& kind : kinds) {
    for (const Costs& c : kind.shouts) {
      failures += c.openFailures;
      unsigned fixed = bv::bench::FixedPausesMs(kind.lines);
      retryMs += c.pausedMs > fixed ? c.pausedMs - fixed : 0;
    }
    shoutsRun += static_cast<int>(kind.shouts.size());
  }
  std::printf("  clipboard busy at the first try: %d times in %d shouts; the retries paused %u ms in all "
              "(counted in the cost)\n",
              failures, shoutsRun, retryMs);

  // The calls inside a waiting send, one at a time.
  HWND foreground = ::GetForegroundWindow();
  Spread roundTrip = TimeEach(200, [&] {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(foreground, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 500, &result);
  });
  Spread keyState = TimeEach(200, [] {
    for (int key : {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN}) {
      ::GetAsyncKeyState(key);
    }
  });
  platform::win32::UniqueWindow owner = platform::win32::CreateMessageWindow();
  Spread openClose = TimeEach(200, [&] {
    if (::OpenClipboard(owner.get())) ::CloseClipboard();
  });
  std::printf("\nThe calls on their own (median, microseconds; p10..p90)\n");
  std::printf("  %-52s %9.1f  (%.1f..%.1f)\n", "SendMessageTimeout(WM_NULL) to the game, one trip", roundTrip.median,
              roundTrip.p10, roundTrip.p90);
  std::printf("  %-52s %9.1f  (%.1f..%.1f)\n", "GetAsyncKeyState of the 8 modifiers (once per send)",
              keyState.median, keyState.p10, keyState.p90);
  std::printf("  %-52s %9.1f  (%.1f..%.1f)\n", "SendInput of one key down+up, no keyboard hook", hook.without.median,
              hook.without.p10, hook.without.p90);
  std::printf("  %-52s %9.1f  (%.1f..%.1f)   %.1fx\n", "SendInput of one key down+up, our keyboard hook on",
              hook.with.median, hook.with.p10, hook.with.p90, hook.with.median / hook.without.median);
  std::printf("  %-52s %9.1f  (%.1f..%.1f)\n", "OpenClipboard + CloseClipboard", openClose.median, openClose.p10,
              openClose.p90);

  bool oneMet = one.median < kGoalUs;
  bool tenMet = ten.median < kGoalUs;
  std::printf("\nGoal: under 1 ms per line under Wine. one-line: %s (%.2fx the goal); ten-line: %s (%.2fx).\n",
              oneMet ? "met" : "NOT met", one.median / kGoalUs, tenMet ? "met" : "NOT met", ten.median / kGoalUs);
  char figure[160];
  std::snprintf(figure, sizeof figure, "shout cost/line, Wine, one-line (median of %zu, p10..p90 %.2f..%.2f ms)",
                one.n, one.p10 / 1000, one.p90 / 1000);
  bv::bench::PrintSummary(figure, one.median, "< 1 ms", oneMet ? "met" : "not met");
  std::snprintf(figure, sizeof figure, "shout cost/line, Wine, ten-line (median of %zu, p10..p90 %.2f..%.2f ms)",
                ten.n, ten.p10 / 1000, ten.p90 / 1000);
  bv::bench::PrintSummary(figure, ten.median, "< 1 ms", tenMet ? "met" : "not met");
  return 0;
}
