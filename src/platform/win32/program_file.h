#pragma once
#include <string>

namespace bv::platform::win32 {

// The full path of the running program's file, however long; empty when the
// system cannot tell it.
std::wstring ProgramFilePath();

}  // namespace bv::platform::win32
