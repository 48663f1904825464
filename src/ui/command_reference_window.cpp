#include "ui/command_reference_window.h"

#include "texts/interface_texts.h"
#include "ui/built_in_pages.h"
#include "ui/navigation_policy.h"
#include "ui/page_text.h"
#include "ui/publisher.h"

namespace bv::ui {

CommandReferenceWindow::CommandReferenceWindow(platform::Ui& ui, platform::WebBrowsers& browsers,
                                               NavigationGuard& guard)
    : ui_(ui), browsers_(browsers), guard_(guard) {}

platform::WindowOptions CommandReferenceWindow::Options() {
  platform::WindowOptions options;
  options.caption = std::u16string(texts::kCommandReferenceCaptionLead) + publisher::SiteAddress();
  options.clientWidth = FromTwips(7905);
  options.clientHeight = FromTwips(4815);
  options.backColor = 0x00FFFFFF;  // what shows where no page does
  options.centred = true;
  options.toolWindow = true;
  return options;
}

void CommandReferenceWindow::Show() {
  if (!loaded_) Load();
  window_->Show();
  window_->Activate();
}

void CommandReferenceWindow::Unload() {
  if (!loaded_) return;
  window_->Close();
  window_.reset();
}

void CommandReferenceWindow::Load() {
  remote_.reset();
  builtIn_.reset();
  plainText_.reset();
  window_.reset();
  window_ = ui_.CreateTopWindow(Options());
  window_->on.Unload = [this] { OnUnload(); };
  loaded_ = true;
  remoteFailed_ = false;

  builtIn_ = browsers_.Create(window_->id(), kPagePlacement);
  if (builtIn_->Engine() == platform::WebEngine::Missing) {
    builtIn_.reset();
    ShowPlainText();
    return;
  }
  guard_.Guard(*builtIn_, kCommandReferencePage);
  // A control that cannot show even the built-in page has no engine to show
  // any: the text then, over the hidden control (inside its own event).
  builtIn_->on.NavigateError = [this](const std::u16string&) {
    if (plainText_) return;
    builtIn_->SetVisible(false);
    ShowPlainText();
  };
  builtIn_->Navigate(browsers_.BuiltInPageAddress(kCommandReferencePage));

  // Loads hidden over the built-in page and takes its place once loaded; a
  // page that fails is never seen.
  remote_ = browsers_.Create(window_->id(), kPagePlacement);
  remote_->SetVisible(false);
  guard_.Guard(*remote_, kCommandReferencePage);
  remote_->on.NavigateError = [this](const std::u16string&) { remoteFailed_ = true; };
  remote_->on.PageLoaded = [this](const std::u16string& address) { RemotePageLoaded(address); };
  remote_->Navigate(publisher::CommandListPage());
}

void CommandReferenceWindow::RemotePageLoaded(const std::u16string& address) {
  if (remoteFailed_ || !builtIn_ || !IsPublisherSitePage(address)) return;
  if (plainText_) plainText_->SetVisible(false);
  remote_->SetVisible(true);
  builtIn_.reset();
}

// Read-only, so the player can select and copy a command.
void CommandReferenceWindow::ShowPlainText() {
  platform::TextBoxOptions options;
  options.locked = true;
  options.multiLine = true;
  plainText_ = window_->AddTextBox({0, 0, Options().clientWidth, Options().clientHeight}, options);
  plainText_->SetText(ReadableText(browsers_.BuiltInPageText(kCommandReferencePage)));
}

void CommandReferenceWindow::OnUnload() {
  remote_.reset();
  builtIn_.reset();
  plainText_.reset();
  loaded_ = false;
  platform::Raise(Unloaded);
}

}  // namespace bv::ui
