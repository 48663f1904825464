#include "contract/harness.h"
#include "fake/fake_desktop.h"

namespace bv::contract {
namespace {

class FakeHarness final : public Harness {
 public:
  platform::Desktop& desktop() override { return fake_; }
  void OnShoutThread(const std::function<void()>& work) override { fake_.shoutThread().Post(work); }
  void OtherProgramOpensClipboard() override { fake_.OtherProgramOpensClipboard(); }
  void OtherProgramClosesClipboard() override { fake_.OtherProgramClosesClipboard(); }
  void OtherProgramPuts(const std::map<unsigned, platform::Bytes>& formats) override {
    fake_.ClearClipboard();
    for (const auto& [format, bytes] : formats) fake_.PutOnClipboard(format, bytes);
  }
  bool HasFormat(unsigned format) override { return fake_.ClipboardFormats().count(format) != 0; }
  platform::Bytes Read(unsigned format) override {
    fake_.ReadClipboard();
    auto it = fake_.ClipboardFormats().find(format);
    return it == fake_.ClipboardFormats().end() ? platform::Bytes{} : it->second;
  }
  bool MarkedAsTransport() override { return fake_.TransportMarked(); }
  unsigned PrivateFormat() override { return 0xC123; }

 private:
  platform::FakeDesktop fake_;
};

class FakeKeyboardHarness final : public KeyboardHarness {
 public:
  platform::WindowId Game() override { return platform::FakeDesktop::kGame; }
  platform::KeyInput& keyInput() override { return fake_.keyInput(); }
  bool KeyComesTo(platform::VirtualKey key, bool down) override { return fake_.KeyDown(key) == down; }
  void UserKey(platform::VirtualKey key, bool down) override {
    if (down) fake_.HoldKey(key);
    else fake_.ReleaseKey(key);
  }
  void UserKeyAtOnce(platform::VirtualKey key, bool down) override { UserKey(key, down); }
  bool CanFailTheWatch() const override { return true; }
  void WatchCannotStart() override { fake_.WatchCannotStart(); }
  void SystemRemovesWatch() override { fake_.SystemRemovesWatch(); }
  void UserKeyAfterOurs(std::size_t events, platform::VirtualKey key, bool down) override {
    fake_.UserKeyAfterInjected(events, key, down);
  }
  std::vector<std::string> GameKeys(std::size_t) override { return fake_.ArrivedKeys(platform::FakeDesktop::kGame, true); }

 private:
  platform::FakeDesktop fake_;
};

}  // namespace

std::unique_ptr<Harness> MakeHarness() { return std::make_unique<FakeHarness>(); }
std::unique_ptr<KeyboardHarness> MakeKeyboardHarness() { return std::make_unique<FakeKeyboardHarness>(); }

}  // namespace bv::contract
