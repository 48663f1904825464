#pragma once
// Standard controls as real child windows, and the panel that holds them.
// Events come from the system's own notifications where it sends them
// (EN_CHANGE on WM_SETTEXT, BN_CLICKED, CBN_SELCHANGE after a user's choice);
// where it sends none (a check state or selection set by program) the
// portable layer raises them.

#include <windows.h>

#include <memory>

#include "platform/ui.h"

namespace bv::platform::win32 {

// Panels and top windows route their children's notifications back to the
// controls, and paint their own background.
inline constexpr wchar_t kPanelClass[] = L"BrelvoxPanel";
void RegisterPanelClass();

std::unique_ptr<Panel> CreatePanel(HWND parent, const Placement& where);

}  // namespace bv::platform::win32
