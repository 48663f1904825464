#pragma once
// The player's clicks in one web view. A click is a press and a release of
// the same button, both over this view, with no press or release anywhere
// else between; it lets through the one navigation to the link it was on,
// soon after it (NavigationCause::Player). A release alone, a drag from
// elsewhere, a click beside any link or a page that goes somewhere else of
// its own after a click counts for nothing.

#include <cstdint>
#include <string>

#include "platform/web_browser.h"

namespace bv::platform {

enum class MouseButton { Left, Middle };
// Where the pointer was, seen from one view.
enum class PointerPlace { InThisView, Elsewhere };

class PlayerClicks {
 public:
  // Every press and release on the thread reaches every view.
  void Pressed(MouseButton button, PointerPlace place);
  // `link`: the address of the link under the pointer in this view, empty
  // over anything else.
  void Released(MouseButton button, PointerPlace place, const std::u16string& link, std::uint64_t now);
  // True once per click, for a navigation to the clicked link at most
  // kPlayerClickMs after it; any other address leaves the click waiting.
  bool Take(const std::u16string& address, std::uint64_t now);

 private:
  enum class Press { None, Left, Middle };
  static Press PressOf(MouseButton button) { return button == MouseButton::Left ? Press::Left : Press::Middle; }

  Press pressed_ = Press::None;
  std::u16string link_;  // empty: no click waiting
  std::uint64_t clickedAt_ = 0;
};

}  // namespace bv::platform
