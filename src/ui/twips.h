#pragma once
// The windows' layouts keep the figures of the form designer they were drawn
// in, twips (15 to a pixel at 96 DPI), so that they can be read against it;
// they become the platform's pixels here, once, at compile time. A figure
// between two pixels keeps its fraction: see platform::Dip.

#include "platform/ui.h"

namespace bv::ui {

using Twips = int;

constexpr platform::Dip FromTwips(Twips twips) { return twips / 15.0; }

constexpr platform::Placement PlacedInTwips(Twips left, Twips top, Twips width, Twips height) {
  return {FromTwips(left), FromTwips(top), FromTwips(width), FromTwips(height)};
}

constexpr platform::Line::Ends EndsInTwips(Twips x1, Twips y1, Twips x2, Twips y2) {
  return {FromTwips(x1), FromTwips(y1), FromTwips(x2), FromTwips(y2)};
}

}  // namespace bv::ui
