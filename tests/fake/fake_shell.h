#pragma once
// The shell in memory: it records what it would hand to the system, and
// refuses what the system's shell refuses.

#include <string>
#include <vector>

#include "platform/portable/web_address.h"
#include "platform/shell.h"

namespace bv::platform {

struct ShellOpening {
  std::u16string verb, address;
};

class FakeShell final : public Shell {
 public:
  ShellResult OpenWebPage(const std::u16string& address) override {
    if (address.empty() || CanonicalHttpsAddress(address) != address) return ShellResult::Refused;
    opened_.push_back(ShellOpening{kOpenVerb, address});
    return ShellResult::Opened;
  }
  const std::vector<ShellOpening>& opened() const { return opened_; }

 private:
  std::vector<ShellOpening> opened_;
};

}  // namespace bv::platform
