#pragma once
// A form in run mode on the fake desktop that hosts hotkey controls.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake/fake_desktop.h"
#include "hotkey/hotkey_control.h"

namespace bv::hotkey::test {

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

// The settings file's routines in memory, with one path for all controls.
class MemoryIni final : public IniRoutines {
 public:
  void SetIniFile(const std::u16string& fileName) override {
    path = fileName;
    log.push_back(u"set " + fileName);
  }
  std::u16string ReadIni(const std::u16string& section, const std::u16string& key,
                         const std::u16string& fallback) override {
    log.push_back(u"read " + path + u" " + section + u"/" + key + u"=" + fallback);
    auto it = files[path].find(section + u"/" + key);
    return it == files[path].end() ? fallback : it->second;
  }
  void WriteIni(const std::u16string& section, const std::u16string& key, const std::u16string& value) override {
    log.push_back(u"write " + path + u" " + section + u"/" + key + u"=" + value);
    files[path][section + u"/" + key] = value;
  }
  std::u16string path;
  std::map<std::u16string, std::map<std::u16string, std::u16string>> files;
  std::vector<std::u16string> log;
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
    return AddWith(ini, name, stored, userMode);
  }
  // The same, its combination stored through other routines.
  HotkeyControl& AddWith(IniRoutines& routines, const std::u16string& name, const StoredProperties& stored,
                         bool userMode = true) {
    auto hosted = std::make_unique<HostedControl>(HostedControl{TestHost(name, userMode), nullptr});
    hosted->host.boxes = &desktop.messageBoxes();
    hosted->host.form = form->id();
    hosted->control = std::make_unique<HotkeyControl>(desktop, routines, hosted->host, *form,
                                                 platform::Placement{180, 1650, 1035, 285});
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

  platform::FakeDesktop desktop;
  MemoryIni ini;
  std::unique_ptr<platform::Window> form =
      desktop.ui().CreateTopWindow(platform::WindowOptions{u"form", 6960, 7485});
  std::vector<std::unique_ptr<HostedControl>> controls;
};

}  // namespace bv::hotkey::test
