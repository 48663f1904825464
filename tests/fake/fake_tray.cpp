#include "fake/fake_tray.h"

#include <cstdio>

#include "platform/portable/utf16.h"
#include "platform/ui.h"

namespace bv::platform {

namespace {

std::string Describe(const char* what, WindowId window) {
  char line[64];
  std::snprintf(line, sizeof line, "%s 0x%llx", what, static_cast<unsigned long long>(window));
  return line;
}

}  // namespace

class FakeTray::FakeNotifyIcon final : public NotifyIcon {
 public:
  FakeNotifyIcon(FakeTray& tray, WindowId window, int key) : tray_(tray), window_(window), key_(key) {}
  ~FakeNotifyIcon() override {
    tray_.listeners_.erase(key_);
    tray_.Remove(window_);
  }
  TrayResult Show(const std::u16string& tip) override { return tray_.Add(window_, tip); }
  TrayResult ShowBalloon(const std::u16string& title, const std::u16string& text) override {
    return tray_.ShowBalloon(window_, title, text, tray_.balloons_);
  }
  TrayResult ShowInfoBalloon(const std::u16string& title, const std::u16string& text) override {
    return tray_.ShowBalloon(window_, title, text, tray_.infoBalloons_);
  }
  TrayResult SetTip(const std::u16string& tip) override {
    auto shown = tray_.shown_.find(window_);
    if (shown == tray_.shown_.end()) return TrayResult::Refused;
    shown->second.tip = std::u16string(CutToUnits(tip, kTrayTipUnits));
    return TrayResult::Done;
  }

 private:
  FakeTray& tray_;
  WindowId window_;
  int key_;
};

std::unique_ptr<NotifyIcon> FakeTray::CreateIcon(WindowId window, TrayEvents events) {
  int key = nextListener_++;
  listeners_[key] = Listener{window, std::move(events)};
  return std::make_unique<FakeNotifyIcon>(*this, window, key);
}

TrayResult FakeTray::Add(WindowId window, const std::u16string& tip) {
  if (failAdds_ || window == kNoWindow || shown_.count(window) != 0) {
    log_.push_back(Describe("add", window) + " refused");
    return TrayResult::Refused;
  }
  shown_[window] = ShownIcon{std::u16string(CutToUnits(tip, kTrayTipUnits))};
  log_.push_back(Describe("add", window));
  return TrayResult::Done;
}

void FakeTray::Remove(WindowId window) {
  bool removed = shown_.erase(window) != 0;
  log_.push_back(Describe("remove", window) + (removed ? "" : " refused"));
}

TrayResult FakeTray::ShowBalloon(WindowId window, const std::u16string& title, const std::u16string& text,
                                 std::vector<std::pair<std::u16string, std::u16string>>& shownIn) {
  if (shown_.count(window) == 0) return TrayResult::Refused;
  shownIn.emplace_back(title, text);
  return TrayResult::Done;
}

bool FakeTray::UserMouse(WindowId window, std::uint32_t mouseMessage) {
  if (shown_.count(window) == 0) return false;
  for (auto& [key, listener] : listeners_) {
    if (listener.window == window) {
      Raise(listener.events.Mouse, mouseMessage);
      break;
    }
  }
  return true;
}

void FakeTray::RecreateTaskbar() {
  shown_.clear();
  log_.push_back("taskbar created");
  std::vector<std::function<void()>> handlers;
  for (auto& [key, listener] : listeners_) handlers.push_back(listener.events.Recreated);
  for (auto& handler : handlers) Raise(handler);
}

const FakeTray::ShownIcon* FakeTray::Shown(WindowId window) const {
  auto it = shown_.find(window);
  return it == shown_.end() ? nullptr : &it->second;
}

}  // namespace bv::platform
