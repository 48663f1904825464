// Hotkeys that belong to the game on the real desktop: the system's
// out-of-context foreground events reach the user-interface thread's loop,
// and the slots' registrations follow the game's window in and out of the
// foreground.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hotkey/hotkey_control.h"
#include "platform/win32/win32_desktop.h"
#include "texts/interface_texts.h"
#include "ui/game_only_hotkeys.h"
#include "win32/foreground/desk_windows.h"
#include "win32/foreground/two_slots.h"

namespace bv::test {
namespace {

TEST(ForegroundOnDesktop, EachChangeIsReportedOnThisThreadAndNothingElse) {
  DeskWindows desk;
  platform::win32::Win32Foreground foreground;
  int changes = 0;
  DWORD thread = 0;
  std::unique_ptr<platform::ForegroundWatch> watch = foreground.Watch([&] {
    ++changes;
    thread = ::GetCurrentThreadId();
  });
  ASSERT_NE(watch, nullptr);

  desk.Front(desk.game());
  ASSERT_TRUE(PumpUntil([&] { return changes > 0 && foreground.Current() == reinterpret_cast<platform::WindowId>(desk.game()); }));
  EXPECT_EQ(thread, ::GetCurrentThreadId());
  platform::WindowFacts facts = foreground.Facts(foreground.Current());
  EXPECT_EQ(facts.className, u"Warcraft III");
  EXPECT_EQ(facts.title, u"Warcraft III");
  EXPECT_TRUE(facts.topLevel);

  // Quiet while the foreground stays.
  PumpUntil([] { return false; }, 300);
  const int settled = changes;
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(changes, settled);

  desk.Front(desk.other());
  ASSERT_TRUE(PumpUntil([&] { return changes > settled; }));
  EXPECT_EQ(foreground.Facts(foreground.Current()).className, u"BvOtherProgram");

  watch.reset();
  const int ended = changes;
  desk.Front(desk.game());
  PumpUntil([&] { return foreground.Current() == reinterpret_cast<platform::WindowId>(desk.game()); });
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(changes, ended);
  EXPECT_EQ(foreground.Facts(0).className, u"");
}

// The two slots stored with the modifier code given (2 Ctrl, 1 Alt).
template <int kStoredModifiers>
class GameOnlyFixture : public ::testing::Test {
 protected:
  // The form stays hidden: a shown one would take part in the activation
  // war of the desk's windows (see desk_windows.cpp).
  void TearDown() override {
    follow.Stop();
    for (auto& key : slots.keys) key.reset();
  }
  // Waits (bounded) until the registrations are as the foreground asks.
  bool RegisteredWhile(HWND window, bool registered) {
    desk.Front(window);
    return PumpUntil([&] {
      return reinterpret_cast<HWND>(desktop.foreground().Current()) == window && Taken(MOD_CONTROL, VK_F9) == registered &&
             Taken(MOD_CONTROL, VK_F10) == registered;
    });
  }

  // Brings the window forward and waits until it has stayed there 300 ms:
  // without a window manager, Wine answers the X server's late focus notes
  // by handing the foreground back and forth for a while.
  bool SettledInFront(HWND window) {
    desk.Front(window);
    return PumpUntil([&] {
      if (reinterpret_cast<HWND>(desktop.foreground().Current()) != window) return false;
      PumpUntil([] { return false; }, 300);
      return reinterpret_cast<HWND>(desktop.foreground().Current()) == window;
    }, 10000);
  }
  // The slots let go and caught, another program in front, and nobody
  // following any more: what comes next comes without a note, as Wine gives
  // none between two other programs' windows.
  bool StandingByUnfollowed() {
    if (!SettledInFront(desk.other())) return false;
    follow.Start();
    const bool letGo = !Taken(kStoredModifiers, VK_F9);
    follow.Stop();
    return letGo;
  }
  // Ctrl+F9 as the user types it (SendInput, untagged), wherever the focus is.
  static void PressCtrlF9() {
    INPUT keys[4]{};
    const WORD order[4] = {VK_CONTROL, VK_F9, VK_F9, VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
      keys[i].type = INPUT_KEYBOARD;
      keys[i].ki.wVk = order[i];
      keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    ::SendInput(4, keys, sizeof(INPUT));
  }

  platform::win32::Win32Desktop desktop;
  std::unique_ptr<platform::Window> form =
      desktop.ui().CreateTopWindow(platform::WindowOptions{u"Brelvox test", 200, 100});
  TwoSlots slots{desktop, *form, [] {
                   const std::string code = std::to_string(kStoredModifiers);
                   return std::u16string(code.begin(), code.end());
                 }()};

  std::vector<std::u16string> told;
  ui::GameOnlyHotkeys follow{desktop.foreground(), desktop.hotkeys(), slots.keys,
                             {texts::kTakenTitle, texts::kTakenText},
                             [this](const std::u16string& title, const std::u16string& text) { told.push_back(title + u"|" + text); }};
  DeskWindows desk;
};

using GameOnlyOnDesktop = GameOnlyFixture<2>;
using GameOnlyWithAlt = GameOnlyFixture<1>;

TEST_F(GameOnlyOnDesktop, TheRegistrationsFollowTheGamesWindowThroughQuickSwitches) {
  ASSERT_EQ(slots.keys[0]->Text(), u"Ctrl + F9");
  ASSERT_TRUE(Taken(MOD_CONTROL, VK_F9));
  follow.Start();  // no game in front
  EXPECT_FALSE(Taken(MOD_CONTROL, VK_F9));
  EXPECT_FALSE(Taken(MOD_CONTROL, VK_F10));

  for (int i = 0; i < 10; ++i) {
    const bool game = i % 2 == 0;
    EXPECT_TRUE(RegisteredWhile(game ? desk.game() : desk.other(), game)) << "switch " << i + 1;
  }
  // Ten switches posted at once. Under load Wine hands the foreground back
  // and forth after them, and a thread whose focus was empty gets it without
  // a note: the registrations may lag behind the window in front. What holds
  // on both systems is the press: in the game it shouts and never reaches
  // it, elsewhere it shouts nothing and, from then on, reaches the window.
  int shouted = 0;
  slots.keys[0]->on.HotKeyPressed = [&] { shouted += follow.PressTarget() ? 1 : 0; };
  for (int i = 0; i < 10; ++i) desk.Front(i % 2 == 0 ? desk.game() : desk.other());
  HWND front = nullptr;
  ASSERT_TRUE(PumpUntil([&] {  // one of the two, and there for 300 ms
    const HWND before = reinterpret_cast<HWND>(desktop.foreground().Current());
    PumpUntil([] { return false; }, 300);
    front = reinterpret_cast<HWND>(desktop.foreground().Current());
    return front == before && (front == desk.game() || front == desk.other());
  }, 10000));
  const int gameKeys = desk.keysReachedGame(), otherKeys = desk.keysReachedOther();
  PressCtrlF9();
  if (front == desk.game()) {
    EXPECT_TRUE(PumpUntil([&] { return shouted == 1; })) << "the press in the game shouted nothing";
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(desk.keysReachedGame(), gameKeys + 1) << "F9 reached the game";  // its Ctrl only
  } else {
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(shouted, 0) << "shouted with another window in front";
    PressCtrlF9();
    EXPECT_TRUE(PumpUntil([&] { return desk.keysReachedOther() >= otherKeys + 3; }))
        << "the second press did not reach the window in front";
  }
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(slots.hosts[0].boxes + slots.hosts[1].boxes, 0);
}

// Another program's registration, let go at the end whatever happened.
struct OtherProgramsHotKey {
  OtherProgramsHotKey(UINT modifiers, UINT key) : taken(::RegisterHotKey(nullptr, kId, modifiers, key) != 0) {}
  ~OtherProgramsHotKey() { Release(); }
  void Release() {
    if (taken) ::UnregisterHotKey(nullptr, kId);
    taken = false;
  }
  static constexpr int kId = 9;
  bool taken;
};

// The game's turn cannot tell another program's combination from one the
// system holds while the game is in front: the turn after it, outside the
// game, tells the player.
TEST_F(GameOnlyOnDesktop, ACombinationTakenMeanwhileIsToldOnceAndTakenBackWhenFree) {
  follow.Start();
  ASSERT_TRUE(RegisteredWhile(desk.other(), false));
  OtherProgramsHotKey other(MOD_CONTROL, VK_F9);  // taken by someone else than the control
  ASSERT_TRUE(other.taken);

  desk.Front(desk.game());
  ASSERT_TRUE(PumpUntil([&] { return Taken(MOD_CONTROL, VK_F10); }));
  EXPECT_TRUE(told.empty()) << "told in the game's turn";
  desk.Front(desk.other());
  ASSERT_TRUE(PumpUntil([&] { return !told.empty(); }));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(u"Ctrl + F9"), std::u16string::npos);
  EXPECT_EQ(slots.hosts[0].boxes, 0);
  EXPECT_EQ(slots.keys[0]->Text(), u"Ctrl + F9");

  other.Release();
  ASSERT_TRUE(RegisteredWhile(desk.other(), false));
  EXPECT_TRUE(RegisteredWhile(desk.game(), true));
  EXPECT_EQ(told.size(), 1u);
}

// Switches without a note (Wine gives none between two other programs'
// windows; here the following simply ends first). With the combination let
// go, a press in the game is caught on its way there and raised as the
// slot's press, and the game never gets it; with it registered, a press in
// another program lets it go first and reaches that program as a key.
TEST_F(GameOnlyOnDesktop, APressAfterAnUnannouncedSwitchIsDecidedAtThePress) {
  int pressed = 0;
  slots.keys[0]->on.HotKeyPressed = [&] { ++pressed; };
  ASSERT_TRUE(StandingByUnfollowed());

  PressCtrlF9();
  EXPECT_TRUE(PumpUntil([&] { return desk.keysReachedOther() >= 2; }));  // Ctrl, F9
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(pressed, 0);

  ASSERT_TRUE(SettledInFront(desk.game()));
  PressCtrlF9();
  EXPECT_TRUE(PumpUntil([&] { return pressed == 1; }));
  EXPECT_TRUE(PumpUntil([&] { return desk.keysReachedGame() >= 1; }));  // Ctrl
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(desk.keysReachedGame(), 1) << "F9 reached the game";
  EXPECT_FALSE(Taken(MOD_CONTROL, VK_F9));  // still standing by: nobody followed

  // Registered again with the game in front, then another program comes
  // forward unannounced.
  follow.Start();
  ASSERT_TRUE(Taken(MOD_CONTROL, VK_F9));
  follow.Stop();
  ASSERT_TRUE(SettledInFront(desk.other()));
  const int otherKeys = desk.keysReachedOther();
  PressCtrlF9();
  EXPECT_TRUE(PumpUntil([&] { return desk.keysReachedOther() >= otherKeys + 2; })) << "F9 kept from the program";
  EXPECT_FALSE(Taken(MOD_CONTROL, VK_F9));
  EXPECT_EQ(pressed, 1);

  slots.keys[0]->SetHotKeyEnabled(false);
  ASSERT_TRUE(SettledInFront(desk.game()));
  PressCtrlF9();
  EXPECT_TRUE(PumpUntil([&] { return desk.keysReachedGame() >= 3; })) << "caught with the slot switched off";
  EXPECT_EQ(pressed, 1);
}

// A caught press with Alt held: the press is kept from the system, which
// would then take Alt pressed and released with nothing between for a tap
// and open the game's menu (with the Windows key, the Start menu over a
// full-screen game). A mask key reaches the game between them.
TEST_F(GameOnlyWithAlt, ACaughtPressWithAltHeldPutsAMaskKeyBeforeAltIsLetGo) {
  int pressed = 0;
  slots.keys[0]->on.HotKeyPressed = [&] { ++pressed; };
  ASSERT_TRUE(StandingByUnfollowed());
  ASSERT_TRUE(SettledInFront(desk.game()));

  auto key = [](WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &in, sizeof in);
  };
  key(VK_MENU, true);
  key(VK_F9, true);
  EXPECT_TRUE(PumpUntil([&] { return pressed == 1; }));
  EXPECT_TRUE(PumpUntil([&] { return desk.keysReachedGame() >= 2; })) << "nothing between Alt's press and release";
  key(VK_F9, false);
  key(VK_MENU, false);
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(desk.keysReachedGame(), 2) << "Alt and the mask key, and F9 kept from the game";
}

}  // namespace
}  // namespace bv::test
