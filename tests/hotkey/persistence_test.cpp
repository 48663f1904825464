// The control's properties, its stored set, and storing the combination.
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

TEST_F(Persistence, LoadingInRunModeSetsThePathThenReadsThreeValuesWithDefaults) {
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  EXPECT_EQ(ini.log, (std::vector<std::u16string>{u"set bvset.ini", u"read bvset.ini VKCFG/S1Text=无",
                                                  u"read bvset.ini VKCFG/S1KeyCode=0",
                                                  u"read bvset.ini VKCFG/S1ModKeyCode=0"}));
  EXPECT_EQ(s1.Text(), u"无");
  EXPECT_EQ(s1.BackColor(), 0x00FFFFFFu);
  EXPECT_EQ(s1.Font(), (platform::Font{u"宋体", 9}));
  EXPECT_TRUE(desktop.userSettings().log().empty());
}

TEST_F(Persistence, IniRoundTripKeepsTheCombinationButNotTheRegistration) {
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  AssignCtrlF1(s1);
  s1.SetHotKeyEnabled(true);
  ini.log.clear();
  s1.SaveSettings();
  EXPECT_EQ(ini.log, (std::vector<std::u16string>{u"write bvset.ini VKCFG/S1Text=Ctrl + F1",
                                                  u"write bvset.ini VKCFG/S1KeyCode=112",
                                                  u"write bvset.ini VKCFG/S1ModKeyCode=2"}));
  controls.clear();

  HotkeyControl& again = Add(u"S1", MainWindowSet());
  EXPECT_EQ(again.Text(), u"Ctrl + F1");
  EXPECT_EQ(again.KeyCode(), 112);
  EXPECT_EQ(again.ModKeyCode(), 2);
  EXPECT_FALSE(again.HotKeyEnabled());
}

TEST_F(Persistence, EmptyControlStoresNoKey) {
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  ini.log.clear();
  s1.SaveSettings();
  EXPECT_EQ(ini.log, (std::vector<std::u16string>{u"write bvset.ini VKCFG/S1Text=无",
                                                  u"write bvset.ini VKCFG/S1KeyCode=0",
                                                  u"write bvset.ini VKCFG/S1ModKeyCode=0"}));
}

TEST_F(Persistence, StoredTextIsShownAsItIsWithoutItsCodes) {
  ini.files[u"bvset.ini"][u"VKCFG/S1Text"] = u"Ctrl + F1";
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  EXPECT_EQ(s1.Text(), u"Ctrl + F1");
  EXPECT_EQ(s1.KeyCode(), 0);
}

TEST_F(Persistence, SaveGoesToTheFileOfTheControlLoadedLast) {
  StoredProperties other = MainWindowSet();
  other.entries["INIFileName"] = std::u16string(u"other.ini");
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  Add(u"S2", other);
  s1.SaveSettings();
  EXPECT_EQ(ini.files[u"other.ini"][u"VKCFG/S1Text"], u"无");
  EXPECT_EQ(ini.files[u"bvset.ini"].count(u"VKCFG/S1Text"), 0u);
}

TEST_F(Persistence, RegistryStoreIsReadAndWrittenByApplicationSectionAndKey) {
  HotkeyControl& s1 = Add(u"S1", RegistrySet());
  AssignCtrlF1(s1);
  s1.SaveSettings();
  EXPECT_EQ(desktop.userSettings().log(),
            (std::vector<std::u16string>{u"read VKCFG/VKCFG/S1Text=无", u"read VKCFG/VKCFG/S1KeyCode=0",
                                         u"read VKCFG/VKCFG/S1ModKeyCode=0", u"write VKCFG/VKCFG/S1Text=Ctrl + F1",
                                         u"write VKCFG/VKCFG/S1KeyCode=112", u"write VKCFG/VKCFG/S1ModKeyCode=2"}));
  EXPECT_TRUE(ini.log.empty());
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
  EXPECT_EQ(desktop.userSettings().log().front(), u"read Brelvox/VKCFG/S4Text=无");
}

struct StoredCodeCase {
  std::string name;
  std::u16string stored;
  std::int32_t loaded;
};

class StoredCode : public HotKeyFixture, public ::testing::WithParamInterface<StoredCodeCase> {};

TEST_P(StoredCode, LoadsAsAWholeNumberOrZero) {
  ini.files[u"bvset.ini"][u"VKCFG/S1KeyCode"] = GetParam().stored;
  ini.files[u"bvset.ini"][u"VKCFG/S1ModKeyCode"] = GetParam().stored;
  HotkeyControl& s1 = Add(u"S1", MainWindowSet());
  EXPECT_EQ(s1.KeyCode(), GetParam().loaded);
  EXPECT_EQ(s1.ModKeyCode(), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredCode,
                         ::testing::Values(StoredCodeCase{"Decimal", u"112", 112},
                                           StoredCodeCase{"Empty", u"", 0},
                                           StoredCodeCase{"Letters", u"F1", 0},
                                           StoredCodeCase{"TrailingGarbage", u"12abc", 0},
                                           StoredCodeCase{"Fraction", u"1.5", 0},
                                           StoredCodeCase{"SurroundingBlanks", u" 7 ", 7},
                                           StoredCodeCase{"Negative", u"-3", -3},
                                           StoredCodeCase{"TooLarge", u"99999999999", 0}),
                         bv::test::CaseName{});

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
  ini.log.clear();
  PropertyStatus status = GetParam().set(s1);
  EXPECT_EQ(status, PropertyStatus::NotAtRunTime);
  EXPECT_EQ(static_cast<int>(status), 382);
  EXPECT_EQ(GetParam().read(s1), GetParam().before);
  EXPECT_TRUE(ini.log.empty());
  EXPECT_TRUE(HostOf(0).changed.empty());
}

TEST_P(DesignTimeProperty, IsStoredAndReportedInDesignMode) {
  HotkeyControl& s1 = Add(u"S1", {}, false);
  EXPECT_EQ(GetParam().set(s1), PropertyStatus::Done);
  EXPECT_NE(GetParam().read(s1), GetParam().before);
  EXPECT_EQ(HostOf(0).changed, std::vector<std::string>{GetParam().name});
}

INSTANTIATE_TEST_SUITE_P(Properties, DesignTimeProperty, ::testing::ValuesIn(kDesignTime), bv::test::CaseName{});

TEST_F(Persistence, IniFileNameInDesignModeSetsThePath) {
  HotkeyControl& s1 = Add(u"S1", {}, false);
  ASSERT_EQ(s1.SetINIFileName(u"bvset.ini"), PropertyStatus::Done);
  EXPECT_EQ(ini.path, u"bvset.ini");
}

TEST_F(Persistence, DesignModeShowsTheStoredTextAndTouchesNoStorage) {
  StoredProperties set;
  set.entries["Text"] = std::u16string(u"Ctrl + A");
  HotkeyControl& s1 = Add(u"S1", set, false);
  EXPECT_EQ(s1.Text(), u"Ctrl + A");
  EXPECT_TRUE(ini.log.empty());
  EXPECT_TRUE(desktop.userSettings().log().empty());
}

TEST_F(Persistence, NewPlacementStoresOnlyWhatDiffersFromTheDefaults) {
  TestHost host(u"S1", false);
  HotkeyControl placed(desktop, ini, host, *form, platform::Placement{0, 0, 1035, 285});
  placed.InitProperties();
  placed.SetFont(host.AmbientFont());
  StoredProperties set;
  placed.WriteProperties(set);
  EXPECT_EQ(placed.Text(), u"无");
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

TEST_F(Persistence, AppearanceWritesTellTheHostButRegistrationDoesNot) {
  HotkeyControl& s1 = Add(u"S1");
  s1.SetBackColor(0x00EFFBFE);
  s1.SetEnabled(false);
  s1.SetToolTipText(u"x");
  s1.SetHotKeyEnabled(true);
  EXPECT_EQ(HostOf(0).changed, (std::vector<std::string>{"BackColor", "Enabled", "ToolTipText"}));
  EXPECT_EQ(s1.textBox().BackColor(), 0x00EFFBFEu);
  EXPECT_FALSE(s1.textBox().Enabled());
}

}  // namespace
}  // namespace bv::hotkey::test
