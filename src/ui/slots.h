#pragma once

namespace bv::ui {

// The slots of the main window, each a combination and the text it shouts;
// a scheme holds one text for each.
inline constexpr int kSlots = 8;

}  // namespace bv::ui
