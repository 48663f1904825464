#pragma once
// What the web-browser control's host answers when a page asks for a window
// (its INewWindowManager), before the control raises anything else. Only a
// window the player's own action asked for goes on, to the NewWindow event
// where the program decides (navigation_policy); an HTML dialog
// (showModalDialog, showModelessDialog) would open without that event, so
// it never does.

namespace bv::platform {

enum class PopUpKind { Window, HtmlDialog };
// The control's own word: the player's click or key, or the page's script alone.
enum class PopUpOrigin { PlayerAction, Script };
enum class PopUpVerdict { OnToNewWindow, Refuse };

inline PopUpVerdict EvaluatePopUp(PopUpKind kind, PopUpOrigin origin) {
  return kind == PopUpKind::Window && origin == PopUpOrigin::PlayerAction ? PopUpVerdict::OnToNewWindow
                                                                          : PopUpVerdict::Refuse;
}

}  // namespace bv::platform
