#pragma once
// Windows and standard controls as real child windows. Events come from the
// system's own notifications where it sends them (EN_CHANGE on WM_SETTEXT,
// BN_CLICKED, CBN_SELCHANGE after a user's choice); where it sends none (a
// check state or selection set by program) the portable layer raises them.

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

// Twips and pixels at the screen's resolution.
int TwipsToPixels(Twips twips);
Twips PixelsToTwips(int pixels);
COLORREF ToColorRef(Color color);

}  // namespace bv::platform::win32
