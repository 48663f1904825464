#pragma once
// The command reference window: one web view with the publisher's list of
// map commands. It lives on its own, neither owned by the main window nor
// modal, and loads its page once each time it is loaded.

#include <functional>
#include <memory>

#include "platform/ui.h"
#include "platform/web_browser.h"
#include "ui/companions.h"

namespace bv::ui {

class CommandReferenceWindow final : public CommandReference {
 public:
  CommandReferenceWindow(platform::Ui& ui, platform::WebBrowsers& browsers);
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
  static constexpr platform::Placement kPagePlacement{-30, -30, 9765, 6135};

 private:
  void Load();
  void OnUnload();

  platform::Ui& ui_;
  platform::WebBrowsers& browsers_;
  // A closed window is kept, hidden, until the next load or the end: it may
  // be closing from inside one of its own handlers.
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::WebBrowser> page_;
  bool loaded_ = false;
};

}  // namespace bv::ui
