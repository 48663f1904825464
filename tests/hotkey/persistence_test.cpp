// The control's properties, its stored set, and storing the combination.
#include <optional>
#include <string>

#include "case_name.h"
#include "hotkey/hotkey_fixture.h"

namespace bv::hotkey::test {
namespace {

StoredProperties MainWindowSet() {
  StoredProperties set;
  set.entries["BackColor"] = platform::Color{16777215};
  set.entries["ForeColor"] = platform::Color{4210752};
  set.entries["Font"] = platform::Font{u"宋体", 9};
  set.entries["INIFileName"] = std::u16string(u"bvset.ini");
  return set;
}

StoredProperties RegistrySet() {
  StoredProperties set;
  set.entries["SettingLocation"] = std::int32_t{1};
  return set;
}

using Persistence = HotKeyFixture;

// Loading reads the file its set names, and writes nothing: with no file,
// none is made.
TEST_F(Persistence, LoadingInRunModeReadsTheNamedFileWithDefaults) {
  Store(u"other.ini", u"S1KeyCode", u"112");
  Store(u"other.ini", u"S1ModKeyCode", u"2");
  Store(u"other.ini", u"S1Text", u"Ctrl + F1");
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  EXPECT_EQ(s1.Text(), kNoKeyText);
  EXPECT_EQ(FileBytes(u"bvset.ini"), std::nullopt);
  EXPECT_EQ(s1.BackColor(), 0x00FFFFFFu);
  EXPECT_EQ(s1.Font(), (platform::Font{u"宋体", 9}));
  EXPECT_TRUE(desktop.userSettings().log().empty());
}

TEST_F(Persistence, IniRoundTripKeepsTheCombinationButNotTheRegistration) {
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  AssignCtrlF1(s1);
  s1.SetHotKeyEnabled(true);
  s1.SaveSettings();
  EXPECT_EQ(Stored(u"bvset.ini", u"S1Text"), u"Ctrl + F1");
  EXPECT_EQ(Stored(u"bvset.ini", u"S1KeyCode"), u"112");
  EXPECT_EQ(Stored(u"bvset.ini", u"S1ModKeyCode"), u"2");
  controls.clear();

  HotkeyControl& again = Add(u"S1", MainWindowSet());
  EXPECT_EQ(again.Text(), u"Ctrl + F1");
  EXPECT_EQ(again.KeyCode(), 112);
  EXPECT_EQ(again.ModKeyCode(), 2);
  EXPECT_FALSE(again.HotKeyEnabled());
}

TEST_F(Persistence, EmptyControlStoresNoKey) {
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  s1.SaveSettings();
  EXPECT_EQ(Stored(u"bvset.ini", u"S1Text"), kNoKeyText);
  EXPECT_EQ(Stored(u"bvset.ini", u"S1KeyCode"), u"0");
  EXPECT_EQ(Stored(u"bvset.ini", u"S1ModKeyCode"), u"0");
}

TEST_F(Persistence, SaveGoesToTheFileOfTheControlLoadedLast) {
  StoredProperties other = MainWindowSet();
  other.entries["INIFileName"] = std::u16string(u"other.ini");
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  Add(u"S2", other);
  s1.SaveSettings();
  EXPECT_EQ(Stored(u"other.ini", u"S1Text"), kNoKeyText);
  EXPECT_EQ(FileBytes(u"bvset.ini"), std::nullopt);
}

TEST_F(Persistence, RegistryStoreIsReadAndWrittenByApplicationSectionAndKey) {
  HotkeyControl& s1 = Add(u"S1", RegistrySet());
  AssignCtrlF1(s1);
  s1.SaveSettings();
  EXPECT_EQ(desktop.userSettings().log(),
            (std::vector<std::u16string>{u"read VKCFG/VKCFG/S1Text=" + kNoKeyText, u"read VKCFG/VKCFG/S1KeyCode=0",
                                         u"read VKCFG/VKCFG/S1ModKeyCode=0", u"write VKCFG/VKCFG/S1Text=Ctrl + F1",
                                         u"write VKCFG/VKCFG/S1KeyCode=112", u"write VKCFG/VKCFG/S1ModKeyCode=2"}));
  EXPECT_EQ(files.Reads(), 0) << "the settings file was read";
  EXPECT_EQ(FileBytes(u"bvset.ini"), std::nullopt);
  controls.clear();

  HotkeyControl& again = Add(u"S1", RegistrySet());
  EXPECT_EQ(again.Text(), u"Ctrl + F1");
  EXPECT_EQ(again.KeyCode(), 112);
  EXPECT_EQ(again.ModKeyCode(), 2);
}

TEST_F(Persistence, RegistryStoreUsesTheApplicationNamed) {
  StoredProperties set = RegistrySet();
  set.entries["RegKeyName"] = std::u16string(u"Brelvox");
  Add(u"S4", set);
  EXPECT_EQ(desktop.userSettings().log().front(), u"read Brelvox/VKCFG/S4Text=" + kNoKeyText);
}

struct StoredCodeCase {
  std::string name;
  std::u16string stored;
  std::int32_t loaded;
};

class StoredCode : public HotKeyFixture, public ::testing::WithParamInterface<StoredCodeCase> {};

TEST_P(StoredCode, LoadsAsAWholeNumberOrNoKey) {
  Store(u"bvset.ini", u"S1Text", u"F1");
  Store(u"bvset.ini", u"S1KeyCode", GetParam().stored);
  Store(u"bvset.ini", u"S1ModKeyCode", u"0");
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  EXPECT_EQ(s1.KeyCode(), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredCode,
                         ::testing::Values(StoredCodeCase{"Decimal", u"112", 112},
                                           StoredCodeCase{"Empty", u"", 0},
                                           StoredCodeCase{"Letters", u"F1", 0},
                                           StoredCodeCase{"TrailingGarbage", u"12abc", 0},
                                           StoredCodeCase{"Fraction", u"1.5", 0},
                                           StoredCodeCase{"SurroundingBlanks", u" 7 ", 7},
                                           StoredCodeCase{"Negative", u"-3", 0},
                                           StoredCodeCase{"TooLarge", u"99999999999", 0}),
                         bv::test::CaseName{});

// What a file edited by hand, or passed on by another player, may hold for a
// slot: the box shows the combination its codes make, named as capture names
// it, and the combinations the box would not take load as none; the load
// writes nothing.
struct StoredCombinationCase {
  std::string name;
  std::optional<std::u16string> text, keyCode, modKeyCode;  // nullopt: the key is absent
  std::u16string shown;
  std::int32_t loadedKey, loadedMod;
};

// A stored code that the box would not take, with Shift (4) or with none.
StoredCombinationCase RefusedKey(std::string name, int keyCode, int modKeyCode = 0) {
  std::u16string code;
  for (char c : std::to_string(keyCode)) code += static_cast<char16_t>(c);
  std::u16string mask(1, static_cast<char16_t>(u'0' + modKeyCode));
  return {std::move(name), u"Shift + F1", code, mask, kNoKeyText, 0, 0};
}

const StoredCombinationCase kStoredCombinations[] = {
    {"CtrlF1", u"Ctrl + F1", u"112", u"2", u"Ctrl + F1", 112, 2},
    {"EveryModifierOnTheLastKey", u"Win + Ctrl + Alt + Shift + ?", u"254", u"15", u"Win + Ctrl + Alt + Shift + ", 254, 15},
    {"ShiftVPastesNothing", u"Shift + V", u"86", u"4", u"Shift + V", 86, 4},
    {"CodeWithBlanks", u"F7", u" 118 ", u"0", u"F7", 118, 0},
    // The text says what the codes are not: the codes are what is registered.
    {"TextOfAnotherCombination", u"Ctrl + F1", u"65", u"0", u"A", 65, 0},
    {"TextOfOtherModifiers", u"Ctrl + F1", u"112", u"4", u"Shift + F1", 112, 4},
    {"ModifiersInAnotherOrder", u"Shift + Alt + Ctrl + Win + F2", u"113", u"15", u"Win + Ctrl + Alt + Shift + F2", 113, 15},
    {"EmptyText", u"", u"112", u"1", u"Alt + F1", 112, 1},
    {"TextWithoutCodes", u"F7", std::nullopt, std::nullopt, kNoKeyText, 0, 0},
    {"KeyWithoutName", u"Ctrl + X", u"233", u"2", u"Ctrl + ", 233, 2},
    {"RightWindowsKeyAsCaptureTakesIt", u"Right Windows", u"92", u"0", u"Right Windows", 92, 0},
    {"CtrlBreak", u"Ctrl + ", u"3", u"2", u"Ctrl + ", 3, 2},
    {"PauseBesideTheModifierKeys", u"", u"19", u"2", u"Ctrl + ", 19, 2},
    {"BrowserBackBesideTheSidedModifierKeys", u"", u"166", u"2", u"Ctrl + ", 166, 2},
    {"KeyBelowThePacketKey", u"", u"230", u"2", u"Ctrl + ", 230, 2},
    {"Enter", u"Enter", u"13", u"0", kNoKeyText, 0, 0},
    {"CtrlEnter", u"Ctrl + Enter", u"13", u"2", kNoKeyText, 0, 0},
    {"Escape", u"Esc", u"27", u"0", kNoKeyText, 0, 0},
    {"CtrlV", u"Ctrl + V", u"86", u"2", kNoKeyText, 0, 0},
    {"CtrlAltV", u"Ctrl + Alt + V", u"86", u"3", kNoKeyText, 0, 0},
    {"TextWithoutKeyCode", u"Ctrl + F1", std::nullopt, u"2", kNoKeyText, 0, 0},
    {"KeyCodeNotANumber", u"Alt + F2", u"F2", u"1", kNoKeyText, 0, 0},
    {"KeyCode255", u"?", u"255", u"0", kNoKeyText, 0, 0},
    {"NegativeKeyCode", u"F1", u"-112", u"0", kNoKeyText, 0, 0},
    {"NoRepeatBit", u"Ctrl + F1", u"112", u"16386", kNoKeyText, 0, 0},
    {"UnknownModifierBit", u"Ctrl + F1", u"112", u"18", kNoKeyText, 0, 0},
    {"NegativeMask", u"Ctrl + F1", u"112", u"-2", kNoKeyText, 0, 0},
    {"CodesBehindTheNoKeyText", kNoKeyText, u"112", u"2", kNoKeyText, 0, 0},
    {"NothingStored", std::nullopt, std::nullopt, std::nullopt, kNoKeyText, 0, 0},
    // A modifier key as the main key: capture takes it as a modifier.
    RefusedKey("ShiftKey", 0x10, 4),
    RefusedKey("CtrlKey", 0x11, 2),
    RefusedKey("AltKey", 0x12),
    RefusedKey("LeftWindowsKey", 0x5B),
    RefusedKey("LeftShiftKey", 0xA0, 4),
    RefusedKey("RightShiftKey", 0xA1),
    RefusedKey("LeftCtrlKey", 0xA2),
    RefusedKey("RightCtrlKey", 0xA3, 2),
    RefusedKey("LeftAltKey", 0xA4),
    RefusedKey("RightAltKey", 0xA5),
    // Mouse buttons never reach the box.
    RefusedKey("LeftButton", 1),
    RefusedKey("RightButton", 2, 4),
    RefusedKey("MiddleButton", 4),
    RefusedKey("FirstSideButton", 5),
    RefusedKey("SecondSideButton", 6),
    // The Applications key the box ignores; characters typed from outside
    // the keyboard's layout; the key a shout taps around Shift, Alt and the
    // Windows key.
    RefusedKey("ApplicationsKey", 0x5D),
    RefusedKey("PacketKey", 0xE7),
    RefusedKey("MaskKey", 0xE8),
    RefusedKey("ShiftMaskKey", 0xE8, 4),
};

class StoredCombination : public HotKeyFixture, public ::testing::WithParamInterface<StoredCombinationCase> {};

TEST_P(StoredCombination, LoadsAsTheBoxWouldHaveTakenItAndWritesNothing) {
  const StoredCombinationCase& c = GetParam();
  Store(u"bvset.ini", u"S2Text", u"无");  // a file there, whatever the case stores
  if (c.text) Store(u"bvset.ini", u"S1Text", *c.text);
  if (c.keyCode) Store(u"bvset.ini", u"S1KeyCode", *c.keyCode);
  if (c.modKeyCode) Store(u"bvset.ini", u"S1ModKeyCode", *c.modKeyCode);
  const std::optional<platform::Bytes> before = FileBytes(u"bvset.ini");

  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  EXPECT_EQ(s1.Text(), c.shown);
  EXPECT_EQ(s1.KeyCode(), c.loadedKey);
  EXPECT_EQ(s1.ModKeyCode(), c.loadedMod);
  EXPECT_EQ(s1.HasCombination(), c.loadedKey != 0);
  EXPECT_EQ(FileBytes(u"bvset.ini"), before) << "loading wrote";
}

INSTANTIATE_TEST_SUITE_P(Files, StoredCombination, ::testing::ValuesIn(kStoredCombinations), bv::test::CaseName{});

// The box shows what is registered, so the next store writes the text of the
// codes and not the one the file held.
TEST_F(Persistence, AStoreAfterLoadingWritesTheTextOfTheStoredCodes) {
  Store(u"bvset.ini", u"S1Text", u"Ctrl + F1");
  Store(u"bvset.ini", u"S1KeyCode", u"65");
  Store(u"bvset.ini", u"S1ModKeyCode", u"0");
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  s1.SaveSettings();
  EXPECT_EQ(Stored(u"bvset.ini", u"S1Text"), u"A");
  EXPECT_EQ(Stored(u"bvset.ini", u"S1KeyCode"), u"65");
  EXPECT_EQ(Stored(u"bvset.ini", u"S1ModKeyCode"), u"0");
}

struct DesignTimeCase {
  std::string name;
  std::function<PropertyStatus(HotkeyControl&)> set;
  std::function<std::u16string(const HotkeyControl&)> read;
  std::u16string before;
};

const DesignTimeCase kDesignTime[] = {
    {"INIFileName", [](HotkeyControl& c) { return c.SetINIFileName(u"x.ini"); },
     [](const HotkeyControl& c) { return c.INIFileName(); }, u"VKCFG.ini"},
    {"SettingLocation", [](HotkeyControl& c) { return c.SetSettingLocation(1); },
     [](const HotkeyControl& c) { return std::u16string(1, static_cast<char16_t>(u'0' + c.SettingLocation())); }, u"0"},
    {"RegKeyName", [](HotkeyControl& c) { return c.SetRegKeyName(u"x"); },
     [](const HotkeyControl& c) { return c.RegKeyName(); }, u"VKCFG"},
};

class DesignTimeProperty : public HotKeyFixture, public ::testing::WithParamInterface<DesignTimeCase> {};

TEST_P(DesignTimeProperty, FailsWithError382AtRunTimeAndKeepsItsValue) {
  HotkeyControl& s1 = Add(u"S1");
  const int reads = files.Reads();
  PropertyStatus status = GetParam().set(s1);
  EXPECT_EQ(status, PropertyStatus::NotAtRunTime);
  EXPECT_EQ(static_cast<int>(status), 382);
  EXPECT_EQ(GetParam().read(s1), GetParam().before);
  EXPECT_EQ(files.Reads(), reads);
  EXPECT_TRUE(files.Files().empty());
  EXPECT_TRUE(HostOf(0).changed.empty());
}

TEST_P(DesignTimeProperty, IsStoredAndReportedInDesignMode) {
  HotkeyControl& s1 = Add(u"S1", {}, false);
  EXPECT_EQ(GetParam().set(s1), PropertyStatus::Done);
  EXPECT_NE(GetParam().read(s1), GetParam().before);
  EXPECT_EQ(HostOf(0).changed, std::vector<std::string>{GetParam().name});
}

INSTANTIATE_TEST_SUITE_P(Properties, DesignTimeProperty, ::testing::ValuesIn(kDesignTime), bv::test::CaseName{});

// The file named in design mode is where the controls store from then on.
TEST_F(Persistence, IniFileNameInDesignModeSetsThePath) {
  HotkeyControl& s1 = Add(u"S1", {}, false);
  ASSERT_EQ(s1.SetINIFileName(u"bvset.ini"), PropertyStatus::Done);
  s1.SaveSettings();
  EXPECT_EQ(Stored(u"bvset.ini", u"S1Text"), kNoKeyText);
}

TEST_F(Persistence, DesignModeShowsTheStoredTextAndTouchesNoStorage) {
  StoredProperties set;
  set.entries["Text"] = std::u16string(u"Ctrl + A");
  Store(u"VKCFG.ini", u"S1Text", u"Ctrl + F1");
  Store(u"VKCFG.ini", u"S1KeyCode", u"112");
  Store(u"VKCFG.ini", u"S1ModKeyCode", u"2");
  const int reads = files.Reads();
  HotkeyControl& s1 = Add(u"S1", set, false);
  EXPECT_EQ(s1.Text(), u"Ctrl + A");
  EXPECT_EQ(files.Reads(), reads);
  EXPECT_TRUE(desktop.userSettings().log().empty());
}

TEST_F(Persistence, NewPlacementStoresOnlyWhatDiffersFromTheDefaults) {
  TestHost host(u"S1", false);
  HotkeyControl placed(desktop, ini, host, *form, platform::Placement{0, 0, 69, 19});
  placed.InitProperties();
  placed.SetFont(host.AmbientFont());
  StoredProperties set;
  placed.WriteProperties(set);
  EXPECT_EQ(placed.Text(), kNoKeyText);
  std::vector<std::string> names;
  for (const auto& [name, value] : set.entries) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"BackColor", "ForeColor"}));
  EXPECT_EQ(set.Read("BackColor", platform::Color{0}), 0x00FFFFFFu);
  EXPECT_EQ(set.Read("ForeColor", platform::Color{0}), 0x00404040u);
}

TEST_F(Persistence, StoredSetRoundTripsAndNeverHoldsTheCombination) {
  StoredProperties set = MainWindowSet();
  set.entries["ToolTipText"] = std::u16string(u"提示");
  set.entries["BorderStyle"] = std::int16_t{0};
  set.entries["Enabled"] = false;
  HotkeyControl& s1 = Add(u"S1", set);
  AssignCtrlF1(s1);
  StoredProperties written;
  s1.WriteProperties(written);
  EXPECT_EQ(written.entries, set.entries);
}

TEST_F(Persistence, BorderStyleAndAppearanceChooseTheBoxFrame) {
  using platform::TextBoxFrame;
  struct Case {
    std::int16_t borderStyle, appearance;
    TextBoxFrame frame;
  };
  for (const Case& c : {Case{1, 1, TextBoxFrame::Sunken}, Case{1, 0, TextBoxFrame::Line},
                        Case{0, 1, TextBoxFrame::None}, Case{0, 0, TextBoxFrame::None}}) {
    SCOPED_TRACE(std::to_string(c.borderStyle) + "/" + std::to_string(c.appearance));
    StoredProperties set;
    set.entries["BorderStyle"] = c.borderStyle;
    set.entries["Appearance"] = c.appearance;
    HotkeyControl& loaded = Add(u"S1", set);
    EXPECT_EQ(BoxOf(loaded).Frame(), c.frame);
    HotkeyControl& changed = Add(u"S2");
    changed.SetBorderStyle(c.borderStyle);
    changed.SetAppearance(c.appearance);
    EXPECT_EQ(BoxOf(changed).Frame(), c.frame);
    EXPECT_EQ(changed.BorderStyle(), c.borderStyle);
    EXPECT_EQ(changed.Appearance(), c.appearance);
  }
}

TEST_F(Persistence, AppearanceWritesTellTheHostButRegistrationDoesNot) {
  HotkeyControl& s1 = Add(u"S1");
  s1.SetBackColor(0x00EFFBFE);
  s1.SetEnabled(false);
  s1.SetToolTipText(u"x");
  s1.SetHotKeyEnabled(true);
  EXPECT_EQ(HostOf(0).changed, (std::vector<std::string>{"BackColor", "Enabled", "ToolTipText"}));
  EXPECT_EQ(BoxOf(s1).BackColor(), 0x00EFFBFEu);
  EXPECT_FALSE(BoxOf(s1).Enabled());
}

}  // namespace
}  // namespace bv::hotkey::test
