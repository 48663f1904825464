#pragma once
#include <string>

#include "platform/types.h"

namespace bv::platform {

// Flags and answers as the system's message box takes and gives them.
namespace mb {
constexpr unsigned kOk = 0x0, kYesNo = 0x4;
constexpr unsigned kIconError = 0x10, kIconQuestion = 0x20, kIconExclamation = 0x30;
constexpr unsigned kDefButton2 = 0x100;
}  // namespace mb

enum class MessageBoxAnswer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal: returns when the user has closed the box. None when it could not be shown.
  virtual MessageBoxAnswer Show(WindowId owner, const std::u16string& text, const std::u16string& title,
                                unsigned flags) = 0;
};

}  // namespace bv::platform
