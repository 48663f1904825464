#include "platform/fake/fake_tray.h"

#include <cstdio>

#include "platform/ui.h"

namespace bv::platform {

namespace {

std::string Describe(const char* what, const NotifyIconData& record) {
  char line[64];
  std::snprintf(line, sizeof line, "%s 0x%llx/%u", what, static_cast<unsigned long long>(record.hWnd),
                static_cast<unsigned>(record.uID));
  return line;
}

}  // namespace

class FakeTray::FakeTrayWatch final : public TrayWatch {
 public:
  FakeTrayWatch(FakeTray& tray, int key) : tray_(tray), key_(key) {}
  ~FakeTrayWatch() override { tray_.watches_.erase(key_); }

 private:
  FakeTray& tray_;
  int key_;
};

bool FakeTray::Add(const NotifyIconData& record) {
  Key key{record.hWnd, record.uID};
  bool valid = record.hWnd != kNoWindow && ((record.uFlags & nif::kIcon) == 0 || record.hIcon != 0);
  if (failAdds_ || !valid || shown_.count(key) != 0) {
    log_.push_back(Describe("add", record) + " refused");
    return false;
  }
  shown_[key] = record;
  log_.push_back(Describe("add", record));
  return true;
}

bool FakeTray::Remove(const NotifyIconData& record) {
  bool removed = shown_.erase(Key{record.hWnd, record.uID}) != 0;
  log_.push_back(Describe("remove", record) + (removed ? "" : " refused"));
  return removed;
}

bool FakeTray::ShowBalloon(const NotifyIconData& record, const std::u16string& title, const std::u16string& text) {
  if (shown_.count(Key{record.hWnd, record.uID}) == 0) return false;
  balloons_.emplace_back(title, text);
  return true;
}

std::unique_ptr<TrayWatch> FakeTray::Watch(WindowId window, std::uint32_t callbackMessage, std::uint32_t id,
                                           TrayEvents events) {
  int key = nextWatch_++;
  watches_[key] = Listener{window, callbackMessage, id, std::move(events)};
  return std::make_unique<FakeTrayWatch>(*this, key);
}

bool FakeTray::UserMouse(WindowId window, std::uint32_t id, std::uint32_t mouseMessage) {
  auto icon = shown_.find(Key{window, id});
  if (icon == shown_.end()) return false;
  if ((icon->second.uFlags & nif::kMessage) == 0) return true;
  // The shell sends the record's callback message to the record's window.
  std::uint32_t message = icon->second.uCallbackMessage;
  for (auto& [key, listener] : watches_) {
    if (listener.window == window && listener.id == id && listener.callbackMessage == message) {
      Raise(listener.events.Notify, mouseMessage);
      return true;
    }
  }
  return true;
}

void FakeTray::RecreateTaskbar() {
  shown_.clear();
  log_.push_back("taskbar created");
  std::vector<std::function<void()>> handlers;
  for (auto& [key, listener] : watches_) handlers.push_back(listener.events.Recreated);
  for (auto& handler : handlers) Raise(handler);
}

const NotifyIconData* FakeTray::Shown(WindowId window, std::uint32_t id) const {
  auto it = shown_.find(Key{window, id});
  return it == shown_.end() ? nullptr : &it->second;
}

}  // namespace bv::platform
