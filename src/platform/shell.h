#pragma once
// Starting another program, such as the user's web browser.

#include <string>

namespace bv::platform {

// How a started program shows its first window (the SW_ values).
enum class ShowCommand { Normal = 1, MinimizedWithFocus = 2 };

class Shell {
 public:
  virtual ~Shell() = default;
  // Starts `program` with one argument, passed on as it is: nothing in the
  // argument is interpreted by a command shell. True when started.
  virtual bool Start(const std::u16string& program, const std::u16string& argument, ShowCommand show) = 0;
};

}  // namespace bv::platform
