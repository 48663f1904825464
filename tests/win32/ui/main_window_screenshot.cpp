// main_window_screenshot FILE.bmp [REFERENCE.bmp]: starts the main window
// with its banner from the tests' prepared bvset.ini, lets it paint and saves
// the window as the screen shows it, frame included, as a 24-bit BMP; then,
// if asked, the command reference window the same way. A picture for people to look at; the
// Windows tests check what it shows.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "main_window_start.h"
#include "platform/win32/win32_desktop.h"
#include "ui/main_companions.h"
#include "ui/main_window.h"

namespace {

// The window as the screen shows it, frame included, as a 24-bit BMP.
void SaveScreenshot(HWND window, const std::string& path) {
  RECT r;
  ::GetWindowRect(window, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: main_window_screenshot FILE.bmp [REFERENCE.bmp]\n");
    return 2;
  }
  bv::platform::win32::Win32Desktop desktop;
  if (bv::ui::test::WritePreparedSettings(desktop) != bv::platform::WriteOutcome::Written) {
    std::fprintf(stderr, "main_window_screenshot: cannot write bvset.ini\n");
    return 1;
  }
  bv::ui::MainWindow main(desktop);
  bv::ui::MainCompanions companions(main, desktop);
  main.Load();
  main.Show();
  bv::ui::test::PumpFor(1000);
  SaveScreenshot(reinterpret_cast<HWND>(main.window->id()), argv[1]);
  if (argc == 3) {
    bv::ui::CommandReferenceWindow& reference = companions.commandReference();
    reference.Show();
    bv::ui::test::PumpFor(1000);
    SaveScreenshot(reinterpret_cast<HWND>(reference.window()->id()), argv[2]);
    reference.Unload();
  }
  main.window->Close();
  return 0;
}
