#pragma once
// Opening a web page in the user's web browser.

#include <string>

namespace bv::platform {

enum class ShellResult { Opened, Refused, Failed };

// The verb the page is opened with.
inline constexpr char16_t kOpenVerb[] = u"open";

class Shell {
 public:
  virtual ~Shell() = default;
  // Hands the address to the system's handler of https addresses with the
  // verb "open"; no command line of any program is written from it. Refused
  // unless it is a canonical https address (CanonicalHttpsAddress): plain
  // ASCII, nothing a command line could read as a switch or a separator.
  virtual ShellResult OpenWebPage(const std::u16string& address) = 0;
};

}  // namespace bv::platform
