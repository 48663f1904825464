#include "ui/command_reference_window.h"

#include "ui/publisher.h"

namespace bv::ui {

CommandReferenceWindow::CommandReferenceWindow(platform::Ui& ui, platform::WebBrowsers& browsers) : ui_(ui), browsers_(browsers) {}

platform::WindowOptions CommandReferenceWindow::Options() {
  platform::WindowOptions options;
  options.caption = u"魔兽争霸/各类RPG地图 - 常用命令大全 Welcome to " + publisher::SiteAddress();
  options.clientWidth = 7905;
  options.clientHeight = 4815;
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
  page_.reset();
  window_.reset();
  window_ = ui_.CreateTopWindow(Options());
  window_->on.Unload = [this] { OnUnload(); };
  page_ = browsers_.Create(window_->id(), kPagePlacement);
  loaded_ = true;
  page_->Navigate(publisher::CommandListPage());
}

void CommandReferenceWindow::OnUnload() {
  page_.reset();
  loaded_ = false;
  platform::Raise(Unloaded);
}

}  // namespace bv::ui
