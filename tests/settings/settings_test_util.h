#pragma once
#include <string>
#include <string_view>

#include "platform/types.h"

namespace bv::settings::test {

// Texts as the file holds them.
platform::Bytes Gbk(std::u16string_view text);
platform::Bytes Utf8(std::string_view text);
platform::Bytes Utf16Le(std::u16string_view text);
platform::Bytes Concat(platform::Bytes a, const platform::Bytes& b);
// Readable form of file contents for failure messages.
std::string Show(const platform::Bytes& bytes);

}  // namespace bv::settings::test
