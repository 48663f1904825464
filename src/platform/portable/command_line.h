#pragma once
// One argument of a Windows command line, written so that the program's
// start-up code reads it back unchanged (the CommandLineToArgvW rules).

#include <string>

namespace bv::platform {

std::u16string QuoteArgument(const std::u16string& argument);

}  // namespace bv::platform
