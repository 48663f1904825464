#pragma once
// The real main window on the fake desktop, its settings file in memory at
// D:\Tools\bvset.ini, with a command reference that does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake/fake_desktop.h"
#include "settings/profile_file.h"
#include "ui/built_in_pages.h"
#include "ui/main_window.h"
#include "ui/main_window_parts.h"

namespace bv::ui::test {

inline constexpr char16_t kIniPath[] = u"D:\\Tools\\bvset.ini";

class NoCommandReference final : public CommandReference {
 public:
  void Show() override {}
  void Unload() override {}
  bool IsOpen() const override { return false; }
};

class MainWindowFixture : public ::testing::Test {
 protected:
  // Creation, load and show, as the program starts, and the message loop's
  // first turn.
  MainWindowParts Start() {
    Create();
    main->Load();
    main->Show();
    desktop.ui().RunPosted();
    return parts();
  }
  // Creation alone, with `reference` as the window's command reference.
  MainWindowParts Create(CommandReference& reference) {
    ownMain = std::make_unique<MainWindow>(desktop, guard, reference);
    main = ownMain.get();
    return parts();
  }
  MainWindowParts Create() { return Create(noReference); }
  MainWindowParts parts() { return MainWindowParts(*main); }

  // The settings file as the user would have written it (CRLF lines).
  void PutIni(std::u16string_view text) {
    std::u16string crlf;
    for (char16_t c : text) {
      if (c == u'\n') crlf += u'\r';
      crlf += c;
    }
    platform::Bytes bytes(crlf.size() * 2 + 1);
    bytes.resize(desktop.text().WideToMultiByte(platform::kCodePageGbk, crlf, bytes.data(), bytes.size()));
    desktop.files().PutFile(kIniPath, bytes);
  }
  // The whole file, line ends as "\n"; nullopt when it does not exist.
  std::optional<std::u16string> IniText() {
    std::optional<platform::Bytes> bytes = desktop.files().Contents(kIniPath);
    if (!bytes) return std::nullopt;
    std::u16string text = desktop.text().MultiByteToWide(platform::kCodePageGbk, bytes->data(), bytes->size());
    std::u16string lf;
    for (char16_t c : text) {
      if (c != u'\r') lf += c;
    }
    return lf;
  }
  std::optional<std::u16string> Value(std::u16string_view section, std::u16string_view key) {
    return settings::ProfileFile(desktop.files(), desktop.text()).Read(kIniPath, section, key);
  }
  std::u16string Texts() {  // "T1|T2|...|T8"
    std::u16string all;
    for (int k = 0; k < kSlots; ++k) all += (k ? u"|" : u"") + parts().slotTexts[k]->Text();
    return all;
  }
  // Whether the close box asks first, as it does about texts typed and not
  // saved. The question is left to its default, No: the window stays.
  bool AsksBeforeClosing() {
    const std::size_t asked = desktop.messageBoxes().shown().size();
    bool cancel = false;
    platform::Raise(parts().window->on.QueryUnload, cancel);
    return desktop.messageBoxes().shown().size() > asked;
  }
  // The scheme list's context menu, its item chosen ("" chooses none).
  void ChooseInSchemeMenu(const std::u16string& item) {
    desktop.ui().ChooseInNextPopup(item);
    desktop.ui().RightClick(*parts().schemeList);
  }
  std::vector<std::u16string> SchemeEntries() {
    std::vector<std::u16string> entries;
    platform::ComboBox& list = *parts().schemeList;
    for (int i = 0; i < list.ItemCount(); ++i) entries.push_back(list.Item(i));
    return entries;
  }
  // Where the player presses slot k's combination (from 1): the content
  // panel's text boxes other than the slot texts are the hotkey boxes, made
  // in slot order.
  platform::TextBox& SlotHotkeyBox(int slot) {
    std::vector<platform::TextBox*> hotkeyBoxes;
    for (platform::TextBox* box : desktop.ui().ControlsIn<platform::TextBox>(parts().contentPanel->id())) {
      auto isSlotText = [box](const auto& text) { return text.get() == box; };
      if (std::none_of(parts().slotTexts.begin(), parts().slotTexts.end(), isSlotText)) hotkeyBoxes.push_back(box);
    }
    return *hotkeyBoxes.at(static_cast<std::size_t>(slot - 1));
  }
  // The slot holds its combination system-wide now: a press of it reaches us
  // and no other slot could hold the same one (a refused slot is not enabled).
  bool SlotRegistered(const hotkey::HotkeyControl& key) {
    return key.HotKeyEnabled() && desktop.hotkeys().IsRegistered(static_cast<unsigned>(key.ModKeyCode()),
                                                                 static_cast<std::uint32_t>(key.KeyCode()));
  }
  std::size_t RegisteredSlots() {
    std::size_t n = 0;
    for (auto& key : parts().slotHotkeys) n += SlotRegistered(*key) ? 1 : 0;
    return n;
  }

  platform::FakeDesktop desktop;
  NavigationGuard guard{desktop.webBrowsers(), desktop.shell(), desktop.clock()};
  NoCommandReference noReference;
  std::unique_ptr<MainWindow> ownMain;
  MainWindow* main = nullptr;  // the fixture's own, or the program's
};

}  // namespace bv::ui::test
