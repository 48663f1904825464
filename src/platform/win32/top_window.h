#pragma once
// A top-level window: a frame with the program's icon around a client panel
// that holds the controls, and its pop-up menus.

#include <memory>

#include "platform/ui.h"

namespace bv::platform::win32 {

std::unique_ptr<Window> CreateTopWindow(const WindowOptions& options);

}  // namespace bv::platform::win32
