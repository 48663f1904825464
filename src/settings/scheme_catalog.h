#pragma once
// Adding, renaming and deleting schemes in bvset.ini. Each operation is one
// replacement of the file: it reaches the disk whole or not at all, and
// every line it is not about stays as it was.

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "settings/scheme_settings.h"

namespace bv::settings {

// Scheme count + 1 named `name`, with the texts of slots 1, 2, ... (none by
// default): a section left behind under that number (by hand, or by an
// older copy of the file) is dropped.
platform::WriteOutcome AppendScheme(SchemeSettings& settings, int count, std::u16string_view name,
                                    const std::vector<std::u16string>& texts = {});

platform::WriteOutcome RenameScheme(SchemeSettings& settings, int scheme, std::u16string_view name);

// Scheme `scheme` of `count` goes; the names and text sections of the
// schemes after it move down by one and the count drops by one.
platform::WriteOutcome DeleteScheme(SchemeSettings& settings, int scheme, int count);

}  // namespace bv::settings
