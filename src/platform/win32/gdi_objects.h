#pragma once
// Owners for GDI objects, and the font a control of ours draws with.

#include <windows.h>

#include "platform/ui.h"
#include "platform/unique_resource.h"

namespace bv::platform::win32 {

struct BrushTraits {
  using Handle = HBRUSH;
  static Handle Invalid() { return nullptr; }
  void Close(Handle h) { ::DeleteObject(h); }
};
using UniqueBrush = UniqueResource<BrushTraits>;

struct FontTraits {
  using Handle = HFONT;
  static Handle Invalid() { return nullptr; }
  void Close(Handle h) { ::DeleteObject(h); }
};
using UniqueFont = UniqueResource<FontTraits>;

// The font at the screen's resolution.
UniqueFont CreateControlFont(const Font& font);

}  // namespace bv::platform::win32
