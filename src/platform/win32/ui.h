#pragma once
// The desktop's windows: the common controls set up, top windows made and the
// user-interface thread's message loop; lengths and colours as the system takes them.

#include <windows.h>

#include "platform/ui.h"

namespace bv::platform::win32 {

class Win32Ui final : public Ui {
 public:
  Win32Ui();
  std::unique_ptr<Window> CreateTopWindow(const WindowOptions& options) override;
  void RunMessageLoop() override;
  void Quit() override { ::PostQuitMessage(0); }
};

// The resource number of the program's icon, shown by every top window.
constexpr int kProgramIconId = 1;

// The one place lengths are scaled: pixels at 96 DPI to the screen's pixels
// and back, and a font's size in points to its height in the screen's pixels.
int ToScreenPixels(Dip length);
Dip FromScreenPixels(int pixels);
int FontHeightPixels(double points);
COLORREF ToColorRef(Color color);

}  // namespace bv::platform::win32
