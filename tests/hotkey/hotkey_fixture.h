#pragma once
// A form in run mode on the fake desktop that hosts hotkey controls.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake/fake_desktop.h"
#include "fake/fake_file_system.h"
#include "hotkey/hotkey_control.h"
#include "settings/hotkey_settings.h"
#include "settings/ini_keys.h"
#include "settings/profile_file.h"
#include "texts/interface_texts.h"

namespace bv::hotkey::test {

// What a box shows, and the file keeps, for no combination.
inline const std::u16string kNoKeyText(texts::kNoKey);

class TestHost final : public ControlHost {
 public:
  explicit TestHost(std::u16string name, bool userMode = true) : name_(std::move(name)), userMode_(userMode) {}
  bool UserMode() const override { return userMode_; }
  std::u16string ControlName() const override { return name_; }
  platform::Font AmbientFont() const override { return platform::Font{u"Tahoma", 8}; }
  void PropertyChanged(const std::string& name) override { changed.push_back(name); }
  platform::MessageBoxAnswer ShowMessageBox(const std::u16string& text, const std::u16string& title,
                                            unsigned flags) override {
    return boxes == nullptr ? platform::MessageBoxAnswer::None : boxes->Show(form, text, title, flags);
  }
  std::vector<std::string> changed;
  platform::MessageBoxes* boxes = nullptr;
  platform::WindowId form = platform::kNoWindow;

 private:
  std::u16string name_;
  bool userMode_;
};

struct HostedControl {
  TestHost host;
  std::unique_ptr<HotkeyControl> control;
  platform::TextBox* box = nullptr;  // the text box it made in the form
};

class HotKeyFixture : public ::testing::Test {
 protected:
  // A control as the main window places it: loaded from its stored set.
  HotkeyControl& Add(const std::u16string& name, const StoredProperties& stored = {}, bool userMode = true) {
    auto hosted = std::make_unique<HostedControl>(HostedControl{TestHost(name, userMode), nullptr});
    hosted->host.boxes = &desktop.messageBoxes();
    hosted->host.form = form->id();
    hosted->control = std::make_unique<HotkeyControl>(desktop, ini, hosted->host, *form,
                                                 platform::Placement{12, 110, 69, 19});
    hosted->control->ReadProperties(stored);
    hosted->box = desktop.ui().ControlsIn<platform::TextBox>(form->id()).back();
    controls.push_back(std::move(hosted));
    return *controls.back()->control;
  }
  TestHost& HostOf(std::size_t index) { return controls[index]->host; }
  // The control's text box, where the player sees and presses the combination.
  platform::TextBox& BoxOf(const HotkeyControl& c) {
    for (const auto& hosted : controls) {
      if (hosted->control.get() == &c) return *hosted->box;
    }
    throw std::invalid_argument("not a control of this form");
  }

  void Down(HotkeyControl& c, std::int16_t key) { desktop.ui().KeyDown(BoxOf(c), key); }
  void Up(HotkeyControl& c, std::int16_t key) { desktop.ui().KeyUp(BoxOf(c), key); }
  // Ctrl+F1 pressed and released in the box.
  void AssignCtrlF1(HotkeyControl& c) {
    Down(c, 0x11);
    Down(c, 0x70);
    Up(c, 0x70);
    Up(c, 0x11);
  }

  // What a file beside the program holds for a key of the controls' section.
  std::optional<std::u16string> Stored(std::u16string_view file, std::u16string_view key) {
    return settings::ProfileFile(files, desktop.text()).Read(PathOf(file), settings::kHotkeySection, key);
  }
  void Store(std::u16string_view file, std::u16string_view key, std::u16string_view value) {
    settings::ProfileFile(files, desktop.text()).Write(PathOf(file), settings::kHotkeySection, key, value);
  }
  std::optional<platform::Bytes> FileBytes(std::u16string_view file) const { return files.Contents(PathOf(file)); }
  std::u16string PathOf(std::u16string_view file) const { return u"D:\\Tools\\" + std::u16string(file); }

  platform::FakeDesktop desktop;
  // The program's own settings routines over files beside the program, as
  // the main window hands them to its controls: each control's load names
  // its file, and every control stores to the one named last.
  platform::FakeFileSystem files{u"D:\\Tools"};
  settings::HotkeySettings ini{files, desktop.text()};
  std::unique_ptr<platform::Window> form =
      desktop.ui().CreateTopWindow(platform::WindowOptions{u"form", 464, 499});
  std::vector<std::unique_ptr<HostedControl>> controls;
};

}  // namespace bv::hotkey::test
