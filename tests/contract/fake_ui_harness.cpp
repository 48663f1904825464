#include "contract/ui_harness.h"
#include "fake/fake_desktop.h"

namespace bv::contract {
namespace {

class FakeUiHarness final : public UiHarness {
 public:
  platform::Desktop& desktop() override { return fake_; }
  void KeyDown(platform::Control& control, std::int16_t key) override { fake_.ui().KeyDown(control, key); }
  void KeyUp(platform::Control& control, std::int16_t key) override { fake_.ui().KeyUp(control, key); }
  void Type(platform::Control& control, char16_t character) override {
    fake_.ui().Type(control, std::u16string(1, character));
  }
  void Click(platform::Control& control) override { fake_.ui().Click(control); }
  void Choose(platform::ComboBox& box, int index) override { fake_.ui().Select(box, index); }
  void OtherProgramRegisters(unsigned modifiers, std::uint32_t key) override {
    fake_.hotkeys().OtherProgramRegisters(modifiers, key);
  }
  void DeliverHotKey(int id) override { fake_.hotkeys().PostHotKeyMessage(id); }
  void PressAndRelease(unsigned modifiers, std::uint32_t key, const std::function<bool()>&) override {
    fake_.hotkeys().Press(modifiers, key);
    fake_.hotkeys().Release(key);
  }

 private:
  platform::FakeDesktop fake_;
};

}  // namespace

std::unique_ptr<UiHarness> MakeUiHarness() { return std::make_unique<FakeUiHarness>(); }

}  // namespace bv::contract
