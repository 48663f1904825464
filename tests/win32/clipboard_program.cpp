// Another program on the clipboard, for the Windows tests: a process of its
// own, since the shout engine tells the game from other readers by process.
//
//   clipboard_program READY QUIT listen window|nowindow
//       A clipboard manager: reads CF_TEXT and CF_UNICODETEXT on every
//       change, opening the clipboard with its window or with none.
//   clipboard_program READY QUIT own-large MEBIBYTES
//       Puts "mine" under CF_TEXT and a registered format of that size.
//   clipboard_program READY QUIT own-hung
//       Owns the clipboard with CF_TEXT and a registered format rendered on
//       demand, then stops answering messages.
//
// READY and QUIT name events the test made: READY is set once the program
// is in place, and it ends when QUIT is set. Ending before it is in place,
// the exit code says which step failed (ExitCode).

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"BrelvoxTestClipboardProgram";

bool openWithWindow = true;

enum ExitCode : int {
  kDone = 0,
  kBadArguments = 2,
  kNoEvents = 3,
  kNoWindow = 4,
  kNoListener = 5,
  kClipboardNotOpened = 6,
};

HANDLE OpenNamedEvent(const wchar_t* name) { return ::OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, name); }

HGLOBAL Block(const void* bytes, std::size_t size) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return nullptr;
  void* data = ::GlobalLock(block);
  if (data == nullptr) {
    ::GlobalFree(block);
    return nullptr;
  }
  if (bytes != nullptr) {
    std::memcpy(data, bytes, size);
  } else {
    std::memset(data, 'x', size);
  }
  ::GlobalUnlock(block);
  return block;
}

void Put(UINT format, HGLOBAL block) {
  if (block != nullptr && ::SetClipboardData(format, block) == nullptr) ::GlobalFree(block);
}

UINT TestFormat() { return ::RegisterClipboardFormatW(L"BrelvoxTestLargeFormat"); }

// As a clipboard manager reads: at once, every text format, letting go soon.
void ReadEverything(HWND window) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (::OpenClipboard(openWithWindow ? window : nullptr)) {
      for (UINT format : {CF_TEXT, CF_UNICODETEXT}) {
        if (HANDLE data = ::GetClipboardData(format)) {
          ::GlobalLock(data);
          ::GlobalUnlock(data);
        }
      }
      ::CloseClipboard();
      return;
    }
    ::Sleep(1);
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_CLIPBOARDUPDATE:
      ReadEverything(window);
      return 0;
    case WM_RENDERFORMAT: {
      static const char mine[] = "mine";
      Put(static_cast<UINT>(wp), Block(mine, sizeof mine));
      return 0;
    }
    default:
      return ::DefWindowProcW(window, message, wp, lp);
  }
}

void Pump(HANDLE quit) {
  while (::MsgWaitForMultipleObjects(1, &quit, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 4) return kBadArguments;
  HANDLE ready = OpenNamedEvent(argv[1]);
  HANDLE quit = OpenNamedEvent(argv[2]);
  std::wstring mode = argv[3];
  std::wstring arg = argc > 4 ? argv[4] : L"";
  if (ready == nullptr || quit == nullptr) return kNoEvents;

  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  ::RegisterClassW(&wc);
  HWND window = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (window == nullptr) return kNoWindow;

  if (mode == L"listen") {
    openWithWindow = arg != L"nowindow";
    if (!::AddClipboardFormatListener(window)) return kNoListener;
    ::SetEvent(ready);
    Pump(quit);
    ::RemoveClipboardFormatListener(window);
  } else if (mode == L"own-large" || mode == L"own-hung") {
    if (!::OpenClipboard(window)) return kClipboardNotOpened;
    ::EmptyClipboard();
    static const char mine[] = "mine";
    if (mode == L"own-large") {
      Put(CF_TEXT, Block(mine, sizeof mine));
      Put(TestFormat(), Block(nullptr, static_cast<std::size_t>(std::wcstoul(arg.c_str(), nullptr, 10)) << 20));
    } else {
      ::SetClipboardData(CF_TEXT, nullptr);
      ::SetClipboardData(TestFormat(), nullptr);
    }
    ::CloseClipboard();
    ::SetEvent(ready);
    if (mode == L"own-hung") {
      ::WaitForSingleObject(quit, INFINITE);  // no message is answered meanwhile
    } else {
      Pump(quit);
    }
  }
  ::DestroyWindow(window);
  return kDone;
}
