// A stand-in for the game's chat line, driven by real key presses:
//   Enter opens the allies' chat, Shift+Enter the all-players chat,
//   Ctrl+V pastes the clipboard's CF_TEXT bytes (read as UTF-8),
//   Enter sends, Escape closes without sending.
// Each sent message is appended to the log file named on the command line as
// one line "<channel>\t<text>" (channel "allies" or "all"), so a test can read
// what a player's chat would have shown. Every key event also goes to
// "<log>.trace", which tells a failing test where the sequence broke.
// Given a second file, it also appends there when each key message arrived,
// as "<unix microseconds>\t<down|up>\t<virtual key>", and "<...>\tsend\t0"
// right before a message goes to the log: the system time, which under Wine
// is the host's clock, so a benchmark can compare it with its own; and for
// each paste "<...>\tpaste\t<microseconds the clipboard took to answer>".
// A title given with --title=TEXT names the window (another program in a
// test); the default is "Chat Game". A class given with --class=NAME is the
// window's class, so that the stand-in passes for the game itself
// ("Warcraft III", or "OsWindow" titled "Warcraft III").
//
// Usage: chat_game.exe LOG_FILE [TIMES_FILE] [--title=TEXT] [--class=NAME]

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

#include "../wide_text.h"

namespace {

constexpr wchar_t kClassName[] = L"BvChatGame";
constexpr wchar_t kDefaultTitle[] = L"Chat Game";

struct ChatLine {
  std::wstring logPath;
  std::wstring timesPath;  // empty: no timing
  bool open = false;
  bool allPlayers = false;
  std::string text;  // UTF-8, as pasted
};

// One write per record, opened for appending only, so a reader never sees half a line.
void Append(const std::wstring& path, const std::string& record) {
  HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  ::CloseHandle(file);
}

void Trace(const ChatLine& chat, const std::string& event) { Append(chat.logPath + L".trace", event + "\n"); }

// The precise system time where the system has it (Windows 8 on), else the
// ordinary one; as microseconds since 1970.
std::int64_t UnixMicroseconds() {
  using GetTime = void(WINAPI*)(LPFILETIME);
  static const GetTime precise = [] {
    FARPROC found = ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime");
    return reinterpret_cast<GetTime>(reinterpret_cast<void (*)()>(found));
  }();
  FILETIME now{};
  if (precise != nullptr) {
    precise(&now);
  } else {
    ::GetSystemTimeAsFileTime(&now);
  }
  ULARGE_INTEGER ticks{};
  ticks.LowPart = now.dwLowDateTime;
  ticks.HighPart = now.dwHighDateTime;
  constexpr std::uint64_t kUnixEpochTicks = 116444736000000000ULL;  // 1970 in 100 ns since 1601
  return static_cast<std::int64_t>((ticks.QuadPart - kUnixEpochTicks) / 10);
}

void Time(const ChatLine& chat, const char* event, WPARAM vk) {
  if (chat.timesPath.empty()) return;
  std::int64_t when = UnixMicroseconds();
  Append(chat.timesPath, std::to_string(when) + "\t" + event + "\t" + std::to_string(vk) + "\n");
}

bool Down(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// The clipboard may be held for a moment by the program that fills it.
std::string ClipboardText(HWND owner) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (::OpenClipboard(owner)) {
      std::string text;
      if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) {
          text = bytes;
          ::GlobalUnlock(data);
        }
      }
      ::CloseClipboard();
      return text;
    }
    ::Sleep(10);
  }
  return {};
}

void OnKeyDown(HWND window, ChatLine& chat, WPARAM vk) {
  if (vk == VK_RETURN) {
    if (!chat.open) {
      chat.open = true;
      chat.allPlayers = Down(VK_SHIFT);
      chat.text.clear();
      Trace(chat, chat.allPlayers ? "open all" : "open allies");
    } else {
      chat.open = false;
      Time(chat, "send", 0);
      Append(chat.logPath, std::string(chat.allPlayers ? "all" : "allies") + "\t" + chat.text + "\n");
      Trace(chat, "send");
    }
  } else if (vk == VK_ESCAPE) {
    chat.open = false;
    Trace(chat, "escape");
  } else if (vk == 'V' && Down(VK_CONTROL)) {
    if (chat.open) {
      std::int64_t asked = UnixMicroseconds();
      std::string pasted = ClipboardText(window);
      Time(chat, "paste", static_cast<WPARAM>(UnixMicroseconds() - asked));
      chat.text += pasted;
      Trace(chat, "paste " + pasted);
    } else {
      Trace(chat, "paste while closed");
    }
  } else if (vk != VK_SHIFT && vk != VK_CONTROL && vk != VK_MENU) {
    Trace(chat, "key " + std::to_string(vk) + (Down(VK_CONTROL) ? " ctrl" : "") + (Down(VK_SHIFT) ? " shift" : ""));
  }
  ::InvalidateRect(window, nullptr, TRUE);
}

void Paint(HWND window, const ChatLine& chat) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(window, &ps);
  RECT area;
  ::GetClientRect(window, &area);
  std::wstring shown = L"Chat game. Enter: allies, Shift+Enter: all, Ctrl+V: paste, Enter: send, Esc: close\n\n";
  if (chat.open) {
    shown += chat.allPlayers ? L"[All] " : L"[Allies] ";
    shown += FromUtf8(chat.text);
    shown += L"_";
  } else {
    shown += L"(chat closed)";
  }
  ::DrawTextW(dc, shown.c_str(), -1, &area, DT_LEFT | DT_WORDBREAK);
  ::EndPaint(window, &ps);
}

LRESULT CALLBACK GameProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* chat = reinterpret_cast<ChatLine*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (chat != nullptr) {
        Time(*chat, "down", wp);
        OnKeyDown(window, *chat, wp);
      }
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (chat != nullptr) Time(*chat, "up", wp);
      return ::DefWindowProcW(window, message, wp, lp);
    case WM_PAINT:
      if (chat != nullptr) Paint(window, *chat);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wp, lp);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 2) return 2;
  ChatLine chat;
  std::wstring title = kDefaultTitle;
  std::wstring className = kClassName;
  chat.logPath = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::wstring arg = argv[i];
    if (arg.rfind(L"--title=", 0) == 0) {
      title = arg.substr(8);
    } else if (arg.rfind(L"--class=", 0) == 0) {
      className = arg.substr(8);
    } else {
      chat.timesPath = arg;
    }
  }
  ::LocalFree(argv);

  WNDCLASSW wc{};
  wc.lpfnWndProc = GameProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = className.c_str();
  if (!::RegisterClassW(&wc)) return 1;
  // Another program's window below the game's, so a click reaches each.
  bool game = title == kDefaultTitle || className != kClassName;
  int top = game ? 40 : 300;
  HWND window = ::CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, top, 560, 200,
                                  nullptr, nullptr, instance, &chat);
  if (window == nullptr) return 1;
  Trace(chat, "started");
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return 0;
}
