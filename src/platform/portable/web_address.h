#pragma once
// Web addresses in the forms the program hands on and compares. Whatever a
// page asks for is read here once; nothing else takes an address apart.

#include <string>
#include <string_view>

namespace bv::platform {

// The https address as it may be handed to the system's shell: "https://",
// the host in lower case, then path, query and fragment with every character
// outside URL syntax percent-encoded (UTF-8), so the result is plain ASCII
// without blanks, quotes, backslashes or control characters. A backslash in
// the path reads as a slash, as browsers read it. Empty for anything else:
// another scheme, user information, a port other than 443, or a host that is
// not a plain ASCII name.
std::u16string CanonicalHttpsAddress(std::u16string_view address);

// The host of a canonical https address.
std::u16string_view HostOf(std::u16string_view canonicalHttps);

// A resource page of a module: res://<path percent-encoded>/<name>. Non-ASCII
// characters of the path stay as they are: an escape in a res: address is
// read back as one character, not as UTF-8.
std::u16string ResourcePageAddress(std::u16string_view modulePath, std::u16string_view name);

// The form two addresses of the same page share: the fragment dropped,
// escapes decoded, backslashes read as slashes, ASCII letters in lower case.
std::u16string ComparableAddress(std::u16string_view address);

}  // namespace bv::platform
