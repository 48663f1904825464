#include "ui/game_window.h"

#include <string_view>

namespace bv::ui {
namespace {

constexpr std::u16string_view kClassicClass = u"Warcraft III";
constexpr std::u16string_view kNewerClass = u"OsWindow";
constexpr std::u16string_view kNewerTitle = u"Warcraft III";

}  // namespace

WindowKind KindOf(const platform::WindowFacts& window) {
  if (!window.topLevel) return WindowKind::Other;
  if (window.className == kClassicClass) return WindowKind::Game;
  if (window.className == kNewerClass && window.title == kNewerTitle) return WindowKind::Game;
  return WindowKind::Other;
}

}  // namespace bv::ui
