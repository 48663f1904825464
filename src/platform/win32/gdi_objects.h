#pragma once
// The font a control of ours draws with.

#include <windows.h>

#include "platform/ui.h"
#include "platform/win32/handles.h"

namespace bv::platform::win32 {

// The font at the screen's resolution.
UniqueFont CreateControlFont(const Font& font);

}  // namespace bv::platform::win32
