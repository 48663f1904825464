#include "ui/warcommand.h"

#include "ui/publisher.h"

namespace bv::ui {

warcommand::warcommand(platform::Ui& ui, platform::WebBrowsers& browsers) : ui_(ui), browsers_(browsers) {}

platform::WindowOptions warcommand::Options() {
  platform::WindowOptions options;
  options.caption = u"魔兽争霸/各类RPG地图 - 常用命令大全 Welcome to " + publisher::SiteAddress();
  options.clientWidth = 7905;
  options.clientHeight = 4815;
  options.backColor = 0x00FFFFFF;  // what shows where no page does
  options.centred = true;
  options.toolWindow = true;
  return options;
}

void warcommand::Show() {
  if (!loaded_) Load();
  window_->Show();
  window_->Activate();
}

void warcommand::Unload() {
  if (!loaded_) return;
  window_->Close();
  window_.reset();
}

void warcommand::Load() {
  webload_.reset();
  window_.reset();
  window_ = ui_.CreateTopWindow(Options());
  window_->on.Unload = [this] { OnUnload(); };
  webload_ = browsers_.Create(window_->id(), kWebLoadPlacement);
  loaded_ = true;
  webload_->Navigate(publisher::CommandListPage());
}

void warcommand::OnUnload() {
  webload_.reset();
  loaded_ = false;
  platform::Raise(Unloaded);
}

}  // namespace bv::ui
