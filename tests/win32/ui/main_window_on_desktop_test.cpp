// The real main window on the real desktop: started from a prepared
// bvset.ini, it shows the schemes and texts, and every control sits where
// the layout puts it at the system's DPI (96 in the usual test prefix, 144
// in a prefix of its own).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "main_window_start.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/tray.h"
#include "platform/win32/ui.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/window_messages.h"
#include "texts/interface_texts.h"
#include "ui/main_window_layout.h"
#include "ui/main_window.h"
#include "ui/main_window_parts.h"
#include "ui/program_windows.h"

namespace bv::ui {
namespace {

HWND Hwnd(platform::WindowId id) { return reinterpret_cast<HWND>(id); }

int Dpi() {
  HDC screen = ::GetDC(nullptr);
  int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

// The button among the window's descendants whose caption is `caption`, or nullptr.
HWND ButtonCaptioned(HWND window, std::u16string_view caption) {
  struct Search {
    std::u16string_view caption;
    HWND found = nullptr;
  } search{caption};
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        wchar_t name[32] = {}, text[64] = {};
        ::GetClassNameW(child, name, 32);
        ::GetWindowTextW(child, text, 64);
        const bool button = ::lstrcmpiW(name, L"Button") == 0;
        if (button && std::u16string_view(reinterpret_cast<const char16_t*>(text)) == s.caption) {
          s.found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Where the window of a control is, in pixels of its parent's client area.
RECT InParent(platform::WindowId id) {
  RECT r;
  ::GetWindowRect(Hwnd(id), &r);
  ::MapWindowPoints(nullptr, ::GetParent(Hwnd(id)), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class MainWindowOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(test::WritePreparedSettings(desktop), platform::WriteOutcome::Written);
    program = std::make_unique<ProgramWindows>(desktop);
    main = &program->main();
    main->Load();
    main->Show();
    test::PumpFor(300);
  }
  void TearDown() override {
    if (program) parts().window->Close();
    program.reset();
  }
  test::MainWindowParts parts() { return test::MainWindowParts(*main); }

  // Pixels at this DPI, each number converted on its own as the controls are
  // placed, and rounded once: a figure between two pixels at 96 DPI lands
  // where it would if scaled straight from the designer's twips.
  RECT Expected(const platform::Placement& p) const {
    auto px = [this](platform::Dip length) { return static_cast<int>(std::lround(length * dpi / 96)); };
    return RECT{px(p.left), px(p.top), px(p.left) + px(p.width), px(p.top) + px(p.height)};
  }
  // The window the player sees in the middle of slot k's hotkey box (from 1).
  platform::WindowId SlotHotkeyBox(int slot) {
    const RECT box = Expected(layout::SlotHotkey(slot));
    const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    return reinterpret_cast<platform::WindowId>(
        ::ChildWindowFromPointEx(Hwnd(parts().contentPanel->id()), middle, CWP_SKIPINVISIBLE));
  }

  platform::win32::Win32Desktop desktop;
  std::unique_ptr<ProgramWindows> program;
  MainWindow* main = nullptr;
  int dpi = Dpi();
};

::testing::AssertionResult At(const char* what, const RECT& actual, const RECT& expected) {
  if (EqualRect(&actual, &expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " is at (" << actual.left << "," << actual.top << ")-("
                                       << actual.right << "," << actual.bottom << "), layout says ("
                                       << expected.left << "," << expected.top << ")-(" << expected.right << ","
                                       << expected.bottom << ")";
}

TEST_F(MainWindowOnDesktop, ShowsTheSchemesAndTheFirstSchemesTexts) {
  test::MainWindowParts w = parts();
  ASSERT_EQ(w.schemeList->ItemCount(), 3);
  EXPECT_EQ(w.schemeList->Item(0), u"进攻");
  EXPECT_EQ(w.schemeList->Item(2), u"偷袭");
  EXPECT_EQ(w.schemeList->Text(), u"进攻");
  EXPECT_EQ(w.slotTexts[0]->Text(), u"冲啊");
  EXPECT_EQ(w.slotTexts[1]->Text(), u"SY|大家好/kq/一起上");
  EXPECT_EQ(w.slotTexts[7]->Text(), u"最后一条");
  EXPECT_EQ(w.slotHotkeys[0]->Text(), u"Ctrl + F1");
  EXPECT_EQ(w.slotHotkeys[1]->Text(), texts::kNoKey);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveAs);
  EXPECT_EQ(w.shoutingSwitch->Text(), texts::kSwitchOff);
  EXPECT_TRUE(::IsWindowVisible(Hwnd(w.window->id())));
  EXPECT_EQ(::GetFocus(), Hwnd(w.focusHolder->id()));
  wchar_t caption[32] = {};
  ::GetWindowTextW(Hwnd(w.window->id()), caption, 32);
  EXPECT_EQ(std::wstring(caption), platform::win32::WideCopy(texts::kCaption));
  // Nothing typed yet: the close box asks no question (one would wait here for an answer).
  EXPECT_TRUE(w.window->Close());
}

TEST_F(MainWindowOnDesktop, EveryControlSitsWhereTheLayoutPutsIt) {
  test::MainWindowParts w = parts();
  HWND frame = Hwnd(w.window->id());
  RECT client;
  ::GetClientRect(frame, &client);
  EXPECT_TRUE(At("the client area", client, Expected({0, 0, layout::kClientWidth, layout::kClientHeight})));
  LONG style = ::GetWindowLongW(frame, GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_NE(::SendMessageW(frame, WM_GETICON, ICON_SMALL, 0), 0);

  struct Row {
    const char* name;
    platform::WindowId id;
    platform::Placement where;
  };
  std::vector<Row> rows = {
      {"bannerPanel", w.bannerPanel->id(), layout::kBannerPanel},
      {"contentPanel", w.contentPanel->id(), layout::kContentPanel},
      {"focusHolder", w.focusHolder->id(), layout::kFocusHolder},
      {"exitButton", w.exitButton->id(), layout::kExitButton},
      {"toTrayButton", w.toTrayButton->id(), layout::kToTrayButton},
      {"commandsButton", w.commandsButton->id(), layout::kCommandsButton},
      {"shoutingSwitch", w.shoutingSwitch->id(), layout::kShoutingSwitch},
      {"saveButton", w.saveButton->id(), layout::kSaveButton},
  };
  for (int k = 1; k <= kSlots; ++k) {
    rows.push_back({"slot hotkey", SlotHotkeyBox(k), layout::SlotHotkey(k)});
    rows.push_back({"slot text", w.slotTexts[k - 1]->id(), layout::SlotText(k)});
  }
  for (const Row& row : rows) {
    EXPECT_TRUE(At(row.name, InParent(row.id), Expected(row.where))) << row.where.top;
  }
  // A closed drop-down list is never lower than its font needs (Wine: two
  // pixels more than the layout's 20); it keeps its place and width.
  RECT fa = InParent(w.schemeList->id()), want = Expected(layout::kSchemeList);
  EXPECT_TRUE(At("schemeList without its height", RECT{fa.left, fa.top, fa.right, want.bottom}, want));
  EXPECT_GE(fa.bottom, want.bottom);
  EXPECT_LE(fa.bottom, want.bottom + ::MulDiv(3, dpi, 96));
  // The slots and the scheme controls are inside contentPanel, the buttons beside it.
  EXPECT_EQ(::GetParent(Hwnd(w.slotTexts[0]->id())), Hwnd(w.contentPanel->id()));
  EXPECT_EQ(::GetParent(Hwnd(w.schemeList->id())), Hwnd(w.contentPanel->id()));
  EXPECT_EQ(::GetParent(Hwnd(w.exitButton->id())), ::GetParent(Hwnd(w.contentPanel->id())));
}

// The pixels of one rectangle of a window's client area as the screen shows them.
std::vector<std::uint32_t> PixelsShown(HWND window, const RECT& r) {
  int w = r.right - r.left, h = r.bottom - r.top;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC source = ::GetDC(window);
  HDC memory = ::CreateCompatibleDC(source);
  HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, w, h, source, r.left, r.top, SRCCOPY);
  ::GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits), static_cast<const std::uint32_t*>(bits) + w * h);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(window, source);
  return pixels;
}

// A static control, as labels used to be, with a label's text, font, colours
// and alignment, drawn into a bitmap of its size: what the label must look like.
class ReferenceStatic {
 public:
  ReferenceStatic(const platform::Label& label, platform::Alignment alignment, SIZE size)
      : back_(::CreateSolidBrush(platform::win32::ToColorRef(label.BackColor()))),
        fore_(platform::win32::ToColorRef(label.ForeColor())),
        font_(platform::win32::CreateControlFont(label.font())) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ReferenceStaticHost";
    ::RegisterClassW(&wc);
    host_ = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, size.cx, size.cy, nullptr, nullptr,
                              wc.hInstance, nullptr);
    ::SetWindowLongPtrW(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    DWORD align = alignment == platform::Alignment::Center ? SS_CENTER : SS_LEFT;
    std::u16string text = label.Text();
    control_ = ::CreateWindowExW(0, L"STATIC", reinterpret_cast<const wchar_t*>(text.c_str()),
                                 WS_CHILD | WS_VISIBLE | SS_NOTIFY | align, 0, 0, size.cx, size.cy, host_, nullptr,
                                 wc.hInstance, nullptr);
    ::SendMessageW(control_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }
  ~ReferenceStatic() {
    ::DestroyWindow(host_);
    ::DeleteObject(back_);
  }
  std::vector<std::uint32_t> Pixels(SIZE size) const {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::SendMessageW(control_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    ::GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + size.cx * size.cy);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    return pixels;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<ReferenceStatic*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_CTLCOLORSTATIC && self != nullptr) {
      ::SetTextColor(reinterpret_cast<HDC>(wp), self->fore_);
      LOGBRUSH brush{};
      ::GetObjectW(self->back_, sizeof brush, &brush);
      ::SetBkColor(reinterpret_cast<HDC>(wp), brush.lbColor);
      return reinterpret_cast<LRESULT>(self->back_);
    }
    return ::DefWindowProcW(window, message, wp, lp);
  }
  HBRUSH back_;
  COLORREF fore_;
  platform::win32::UniqueFont font_;
  HWND host_ = nullptr;
  HWND control_ = nullptr;
};

// The labels have no windows: the content panel draws each where the layout
// puts it, pixel for pixel as the static control it stands for.
TEST_F(MainWindowOnDesktop, EveryLabelIsDrawnWhereTheLayoutPutsIt) {
  test::MainWindowParts w = parts();
  HWND panel = Hwnd(w.contentPanel->id());
  ::RedrawWindow(panel, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  struct Drawn {
    const char* name;
    const platform::Label& label;
    platform::Placement where;
    platform::Alignment alignment;
  };
  const Drawn labels[] = {
      {"hotkeyColumnLabel", *w.hotkeyColumnLabel, layout::kHotkeyColumnLabel, platform::Alignment::Left},
      {"textColumnLabel", *w.textColumnLabel, layout::kTextColumnLabel, platform::Alignment::Left},
      {"multiLineHint", *w.multiLineHint, layout::kMultiLineHint, platform::Alignment::Left},
      {"allPlayersHint", *w.allPlayersHint, layout::kAllPlayersHint, platform::Alignment::Left},
      {"communityLink", *w.communityLink, layout::kCommunityLink, platform::Alignment::Center},
  };
  for (const Drawn& d : labels) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(d.label.id(), platform::kNoWindow) << "a label of its own window";
    ASSERT_FALSE(d.label.Text().empty());
    RECT at = Expected(d.where);
    SIZE size{at.right - at.left, at.bottom - at.top};
    ReferenceStatic reference(d.label, d.alignment, size);
    std::vector<std::uint32_t> shown = PixelsShown(panel, at), expected = reference.Pixels(size);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differ += (shown[i] & 0xFFFFFF) != (expected[i] & 0xFFFFFF) ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "pixels unlike the static control's, of " << shown.size();
    // Drawn text: more than the back colour alone.
    std::size_t text = 0;
    for (std::uint32_t p : shown) text += (p & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(text, 20u);
  }
}

// The link line answers a click inside its rectangle only, and shows the
// pointing hand there.
TEST_F(MainWindowOnDesktop, TheLinkIsClickedWithinItsRectangleOnly) {
  test::MainWindowParts w = parts();
  int clicks = 0;
  w.communityLink->on.Clicked = [&clicks] { ++clicks; };
  HWND panel = Hwnd(w.contentPanel->id());
  RECT link = Expected(layout::kCommunityLink);
  struct Case {
    const char* where;
    POINT at;
    int clicks;
  };
  const Case cases[] = {
      {"middle", {(link.left + link.right) / 2, (link.top + link.bottom) / 2}, 1},
      {"top left corner", {link.left, link.top}, 1},
      {"bottom right corner", {link.right - 1, link.bottom - 1}, 1},
      {"just above", {(link.left + link.right) / 2, link.top - 1}, 0},
      {"just below", {(link.left + link.right) / 2, link.bottom}, 0},
      {"just left", {link.left - 1, (link.top + link.bottom) / 2}, 0},
      {"just right", {link.right, (link.top + link.bottom) / 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    clicks = 0;
    ::SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.at.x, c.at.y));
    ::SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(c.at.x, c.at.y));
    EXPECT_EQ(clicks, c.clicks);

    POINT screen = c.at;
    ::ClientToScreen(panel, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    ::SendMessageW(panel, WM_SETCURSOR, reinterpret_cast<WPARAM>(panel), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor() == ::LoadCursorW(nullptr, IDC_HAND), c.clicks == 1);
  }
  // Pressed on the link, let go beside it: no click.
  clicks = 0;
  ::SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(link.left + 2, link.top + 2));
  ::SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(link.left + 2, link.top - 5));
  EXPECT_EQ(clicks, 0);
}

// The tips of this thread's windows, by the text of their first tool.
std::vector<std::u16string> ToolTipTexts() {
  std::vector<std::u16string> texts;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        if (std::wstring(name) != TOOLTIPS_CLASSW) return TRUE;
        wchar_t text[256] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = text;
        if (::SendMessageW(window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE) {
          reinterpret_cast<std::vector<std::u16string>*>(found)->push_back(reinterpret_cast<const char16_t*>(text));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Made at the first mouse move over the switch, not at start, and made once.
TEST_F(MainWindowOnDesktop, TheSwitchsTipComesWithTheMouse) {
  HWND box = Hwnd(parts().shoutingSwitch->id());
  EXPECT_TRUE(ToolTipTexts().empty());
  for (int move = 0; move < 3; ++move) ::SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(3 + move, 3));
  EXPECT_EQ(ToolTipTexts(), std::vector<std::u16string>{std::u16string(texts::kSwitchTip)});
}

TEST_F(MainWindowOnDesktop, TabWalksTheControlsInTheirOrderFromTheFocusHolder) {
  test::MainWindowParts w = parts();
  std::vector<platform::WindowId> order = {w.slotTexts[7]->id(), w.slotTexts[6]->id(), w.slotTexts[5]->id(), w.slotTexts[4]->id(),
                                           w.slotTexts[3]->id(), w.slotTexts[2]->id(), w.slotTexts[1]->id(), w.shoutingSwitch->id(),
                                           SlotHotkeyBox(1), w.slotTexts[0]->id()};
  HWND top = Hwnd(w.window->id());
  HWND at = Hwnd(w.focusHolder->id());
  for (platform::WindowId next : order) {
    at = ::GetNextDlgTabItem(top, at, FALSE);
    EXPECT_EQ(at, Hwnd(next));
  }
}

// The scheme hotkeys' dialog at this DPI: a tool window whose boxes and
// button sit where its layout puts them; its close box only hides it.
TEST_F(MainWindowOnDesktop, TheSchemeKeysDialogSitsWhereItsLayoutPutsIt) {
  SchemeHotkeysDialog& dialog = *parts().schemeKeysDialog;
  dialog.Show();
  test::PumpFor(200);
  HWND frame = Hwnd(dialog.window().id());
  RECT client;
  ::GetClientRect(frame, &client);
  const platform::WindowOptions options = SchemeHotkeysDialog::Options();
  EXPECT_TRUE(At("the client area", client, Expected({0, 0, options.clientWidth, options.clientHeight})));
  EXPECT_TRUE(::GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  HWND closeButton = ButtonCaptioned(frame, texts::kCloseButton);
  ASSERT_NE(closeButton, nullptr);
  EXPECT_TRUE(At("closeButton", InParent(reinterpret_cast<platform::WindowId>(closeButton)),
                 Expected(SchemeHotkeysDialog::kClosePlacement)));
  HWND area = ::GetParent(closeButton);
  for (int key = 0; key < kSchemeKeys; ++key) {
    SCOPED_TRACE(key);
    const RECT expected = Expected(SchemeHotkeysDialog::KeyPlacement(key));
    HWND box = ::ChildWindowFromPointEx(area, {(expected.left + expected.right) / 2, (expected.top + expected.bottom) / 2},
                                        CWP_SKIPINVISIBLE);
    EXPECT_TRUE(At("hotkey box", InParent(reinterpret_cast<platform::WindowId>(box)), expected));
    wchar_t text[64] = {};
    ::GetWindowTextW(box, text, 64);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), parts().schemeHotkeys[key]->Text());
  }
  EXPECT_EQ(parts().schemeHotkeys[1]->Text(), u"Ctrl + F10");

  ::SendMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindowVisible(frame));
  EXPECT_TRUE(::IsWindow(frame));
}

// The chime a scheme switch is heard by, under the name the tray plays.
TEST_F(MainWindowOnDesktop, TheProgramCarriesItsConfirmationChime) {
  HRSRC chime = ::FindResourceW(nullptr, platform::win32::kConfirmationSound, L"WAVE");
  ASSERT_NE(chime, nullptr);
  EXPECT_GT(::SizeofResource(nullptr, chime), 1000u);
}

void CALLBACK EndMenuInTime(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  ::EndMenu();
}

// Picked from the submenu the system shows, with the keys a player may use:
// the tray menu's entries were refilled since the menu was made (at each
// scheme loaded), and the command the system reports still finds its entry.
TEST_F(MainWindowOnDesktop, ASchemePickedInTheTrayMenusSubmenuIsLoaded) {
  HWND frame = Hwnd(parts().window->id());
  for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) ::PostMessageW(frame, WM_KEYDOWN, key, 0);
  const UINT_PTR giveUp = ::SetTimer(nullptr, 0, 5000, EndMenuInTime);  // a failure, not a hang

  ::SendMessageW(frame, platform::win32::window_message::kTrayIcon, 1, WM_RBUTTONDOWN);  // opens the tray menu
  ::KillTimer(nullptr, giveUp);

  EXPECT_EQ(parts().schemeList->Selected(), 1);
  EXPECT_EQ(parts().slotTexts[0]->Text(), u"");
}

}  // namespace
}  // namespace bv::ui
