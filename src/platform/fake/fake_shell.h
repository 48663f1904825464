#pragma once
// The shell in memory: it records every program started.

#include <string>
#include <vector>

#include "platform/shell.h"

namespace bv::platform {

struct StartedProgram {
  std::u16string program, argument;
  ShowCommand show;
};

class FakeShell final : public Shell {
 public:
  bool Start(const std::u16string& program, const std::u16string& argument, ShowCommand show) override {
    started_.push_back(StartedProgram{program, argument, show});
    return true;
  }
  const std::vector<StartedProgram>& started() const { return started_; }

 private:
  std::vector<StartedProgram> started_;
};

}  // namespace bv::platform
