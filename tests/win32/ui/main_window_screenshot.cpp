// main_window_screenshot FILE.bmp [REFERENCE.bmp [SCHEME-KEYS.bmp TRAY-MENU.bmp]]:
// starts the main window with its banner from the tests' prepared bvset.ini,
// lets it paint and saves the window as the screen shows it, frame included,
// as a 24-bit BMP; then, if asked, the command reference window the same
// way, the scheme hotkeys' dialog, and the tray menu with its 切换方案 open.
// A picture for people to look at; the Windows tests check what it shows.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "main_window_start.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/window_messages.h"
#include "ui/main_window_parts.h"
#include "ui/program_windows.h"
#include "ui/main_window.h"

namespace {

// Parts of the screen as one 24-bit BMP of the rectangle around them, white
// where none of them is.
void SaveScreenRects(const std::vector<RECT>& parts, const std::string& path) {
  RECT r = parts.front();
  for (const RECT& part : parts) ::UnionRect(&r, &r, &part);
  int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  RECT all{0, 0, w, h};
  ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  for (const RECT& part : parts) {
    ::BitBlt(memory, part.left - r.left, part.top - r.top, part.right - part.left, part.bottom - part.top, screen,
             part.left, part.top, SRCCOPY);
  }
  ::SelectObject(memory, old);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  int stride = (w * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
  ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

// The window as the screen shows it, frame included.
void SaveScreenshot(HWND window, const std::string& path) {
  RECT r;
  ::GetWindowRect(window, &r);
  SaveScreenRects({r}, path);
}

BOOL CALLBACK AddShownMenu(HWND window, LPARAM menus) {
  wchar_t cls[16] = {};
  ::GetClassNameW(window, cls, 16);
  if (std::wstring(cls) != L"#32768" || !::IsWindowVisible(window)) return TRUE;
  RECT r;
  ::GetWindowRect(window, &r);
  reinterpret_cast<std::vector<RECT>*>(menus)->push_back(r);
  return TRUE;
}

// Every pop-up menu shown (the tray menu and its open submenu), as one
// picture; the timer's id is the picture's path.
void CALLBACK SaveMenusAndClose(HWND window, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(window, timer);
  std::vector<RECT> menus;
  ::EnumWindows(AddShownMenu, reinterpret_cast<LPARAM>(&menus));
  if (!menus.empty()) SaveScreenRects(menus, *reinterpret_cast<const std::string*>(timer));
  ::EndMenu();
}

// The menu is modal: the keys that open 切换方案 (the third entry) wait in
// the queue for it, and a timer inside its loop takes the picture and ends it.
void SaveTrayMenu(bv::ui::MainWindow& main, const std::string& path) {
  HWND frame = reinterpret_cast<HWND>(main.id());
  for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT}) ::PostMessageW(frame, WM_KEYDOWN, key, 0);
  ::SetTimer(frame, reinterpret_cast<UINT_PTR>(&path), 1000, SaveMenusAndClose);
  // As the shell reports the right button on the icon.
  ::SendMessageW(frame, bv::platform::win32::window_message::kTrayIcon, 1, WM_RBUTTONDOWN);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: main_window_screenshot FILE.bmp [REFERENCE.bmp [SCHEME-KEYS.bmp TRAY-MENU.bmp]]\n");
    return 2;
  }
  bv::platform::win32::Win32Desktop desktop;
  if (bv::ui::test::WritePreparedSettings(desktop) != bv::platform::WriteOutcome::Written) {
    std::fprintf(stderr, "main_window_screenshot: cannot write bvset.ini\n");
    return 1;
  }
  bv::ui::ProgramWindows windows(desktop);
  bv::ui::MainWindow& main = windows.main();
  bv::ui::test::MainWindowParts parts(main);
  main.Load();
  main.Show();
  bv::ui::test::PumpFor(1000);
  SaveScreenshot(reinterpret_cast<HWND>(main.id()), argv[1]);
  if (argc >= 3) {
    bv::ui::CommandReferenceWindow& reference = windows.commandReference();
    reference.Show();
    bv::ui::test::PumpFor(1000);
    SaveScreenshot(reinterpret_cast<HWND>(reference.window()->id()), argv[2]);
    reference.Unload();
  }
  if (argc == 5) {
    parts.schemeKeysDialog->Show();
    bv::ui::test::PumpFor(1000);
    SaveScreenshot(reinterpret_cast<HWND>(parts.schemeKeysDialog->window().id()), argv[3]);
    parts.schemeKeysDialog->Hide();
    main.Show();
    bv::ui::test::PumpFor(300);
    SaveTrayMenu(main, argv[4]);
  }
  parts.window->Close();
  return 0;
}
