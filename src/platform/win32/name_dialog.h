#pragma once
#include "platform/name_dialog.h"

namespace bv::platform::win32 {

// A dialog made from a template in memory: the program needs no resource for it.
class Win32NameDialogs final : public NameDialogs {
 public:
  NameDialogResult Ask(WindowId owner, const std::u16string& title, const std::u16string& proposed) override;
};

}  // namespace bv::platform::win32
