#pragma once
// A small modal dialog that asks for a name: a title, an edit box holding a
// proposed name (all of it selected), "确定" as the default button and "取消".

#include <string>

#include "platform/types.h"

namespace bv::platform {

enum class NameDialogAnswer { Ok, Cancel, NotShown };

struct NameDialogResult {
  NameDialogAnswer answer = NameDialogAnswer::NotShown;
  std::u16string name;  // as typed, when the answer is Ok
};

class NameDialogs {
 public:
  virtual ~NameDialogs() = default;
  // Returns when the user has closed the dialog; the owner is disabled meanwhile.
  virtual NameDialogResult Ask(WindowId owner, const std::u16string& title, const std::u16string& proposed) = 0;
};

}  // namespace bv::platform
