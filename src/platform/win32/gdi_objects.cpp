#include "platform/win32/gdi_objects.h"

#include <algorithm>
#include <string>

#include "platform/win32/ui.h"

namespace bv::platform::win32 {

UniqueFont CreateControlFont(const Font& font) {
  LOGFONTW lf{};
  lf.lfHeight = -FontHeightPixels(font.points);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic ? TRUE : FALSE;
  lf.lfUnderline = font.underline ? TRUE : FALSE;
  lf.lfCharSet = static_cast<BYTE>(font.charset);
  std::u16string face = font.name.substr(0, LF_FACESIZE - 1);
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  return UniqueFont(::CreateFontIndirectW(&lf));
}

}  // namespace bv::platform::win32
