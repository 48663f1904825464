#pragma once
// The command reference window: the built-in reference of chat commands at
// once, replaced by the publisher's list once that has loaded. It lives on
// its own, neither owned by the main window nor modal, and asks for the
// publisher's list once each time it is loaded. Without an HTML engine it
// shows the built-in reference as plain text.

#include <functional>
#include <memory>

#include "platform/ui.h"
#include "platform/web_browser.h"
#include "ui/built_in_pages.h"
#include "ui/command_reference.h"
#include "ui/twips.h"

namespace bv::ui {

class CommandReferenceWindow final : public CommandReference {
 public:
  CommandReferenceWindow(platform::Ui& ui, platform::WebBrowsers& browsers, NavigationGuard& guard);
  CommandReferenceWindow(const CommandReferenceWindow&) = delete;
  CommandReferenceWindow& operator=(const CommandReferenceWindow&) = delete;

  // Loads the window first if it is not loaded; an open window keeps its page.
  void Show() override;
  // Closes the window if it is open.
  void Unload() override;
  bool IsOpen() const override { return loaded_; }

  // After the window closed, by its close box or by Unload.
  std::function<void()> Unloaded;

  // The open window, or nullptr.
  platform::Window* window() { return loaded_ ? window_.get() : nullptr; }

  static platform::WindowOptions Options();
  static constexpr platform::Placement kPagePlacement = PlacedInTwips(-30, -30, 9765, 6135);

 private:
  void Load();
  void OnUnload();
  void ShowPlainText();
  void RemotePageLoaded(const std::u16string& address);

  platform::Ui& ui_;
  platform::WebBrowsers& browsers_;
  NavigationGuard& guard_;
  // A closed window is kept, hidden, until the next load or the end: it may
  // be closing from inside one of its own handlers.
  std::unique_ptr<platform::Window> window_;
  // The built-in page, shown until the hidden remote one has loaded.
  std::unique_ptr<platform::WebBrowser> builtIn_;
  std::unique_ptr<platform::WebBrowser> remote_;
  std::unique_ptr<platform::TextBox> plainText_;
  bool remoteFailed_ = false;
  bool loaded_ = false;
};

}  // namespace bv::ui
