#include "platform/portable/player_clicks.h"

#include "platform/portable/web_address.h"

namespace bv::platform {
namespace {

// The control reports a link's address and the navigation it starts each in
// its own spelling ("https://x.example" and "https://x.example/").
std::u16string Comparable(const std::u16string& address) {
  const std::u16string https = CanonicalHttpsAddress(address);
  return ComparableAddress(https.empty() ? address : https);
}

}  // namespace

void PlayerClicks::Pressed(MouseButton button, PointerPlace place) {
  pressed_ = place == PointerPlace::InThisView ? PressOf(button) : Press::None;
}

void PlayerClicks::Released(MouseButton button, PointerPlace place, const std::u16string& link,
                            std::uint64_t now) {
  const bool click = place == PointerPlace::InThisView && pressed_ == PressOf(button) && !link.empty();
  pressed_ = Press::None;
  if (!click) return;
  link_ = link;
  clickedAt_ = now;
}

bool PlayerClicks::Take(const std::u16string& address, std::uint64_t now) {
  if (link_.empty()) return false;
  if (now < clickedAt_ || now - clickedAt_ > kPlayerClickMs) {
    link_.clear();
    return false;
  }
  if (Comparable(address) != Comparable(link_)) return false;
  link_.clear();
  return true;
}

}  // namespace bv::platform
