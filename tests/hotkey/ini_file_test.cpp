// The combination through the real settings-file routines, down to the bytes.
#include <algorithm>
#include <string>

#include "hotkey/hotkey_fixture.h"

namespace bv::hotkey::test {
namespace {

class IniFile : public HotKeyFixture {
 protected:
  HotkeyControl& Load(const std::u16string& name) {
    StoredProperties set;
    set.entries["INIFileName"] = std::u16string(u"bvset.ini");
    return Add(name, set);
  }
  std::string FileText() const {
    auto bytes = files.Contents(u"D:\\Tools\\bvset.ini");
    if (!bytes) return "<no file>";
    std::string text(bytes->begin(), bytes->end());
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
};

TEST_F(IniFile, FirstStartShowsNoKeyAndWritesNothingWhenReading) {
  HotkeyControl& s1 = Load(u"S1");
  EXPECT_EQ(s1.Text(), kNoKeyText);
  EXPECT_EQ(FileText(), "<no file>");
  s1.SaveSettings();
  EXPECT_NE(FileText(), "<no file>") << "the load chose the program folder's bvset.ini";
}

TEST_F(IniFile, CombinationRoundTripsThroughTheFile) {
  HotkeyControl& s1 = Load(u"S1");
  HotkeyControl& s2 = Load(u"S2");
  AssignCtrlF1(s1);
  s1.SaveSettings();
  s2.SaveSettings();
  // "无" in the system's code page (GBK: CE DE): the file's bytes, as other programs read them.
  EXPECT_EQ(FileText(), "[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n"
                        "S2Text=\xCE\xDE\nS2KeyCode=0\nS2ModKeyCode=0\n");
  controls.clear();

  HotkeyControl& again = Load(u"S1");
  EXPECT_EQ(again.Text(), u"Ctrl + F1");
  EXPECT_EQ(again.KeyCode(), 112);
  EXPECT_EQ(again.ModKeyCode(), 2);
  EXPECT_EQ(Load(u"S2").Text(), kNoKeyText);
}

// Empty values read as "", and a combination without a key code is none.
TEST_F(IniFile, PresentButEmptyValuesLoadAsNoKey) {
  files.PutFile(u"D:\\Tools\\bvset.ini", platform::Bytes{'[', 'V', 'K', 'C', 'F', 'G', ']', '\r', '\n', 'S', '1', 'T',
                                                         'e', 'x', 't', '=', '\r', '\n', 'S', '1', 'K', 'e', 'y', 'C',
                                                         'o', 'd', 'e', '=', '\r', '\n'});
  HotkeyControl& s1 = Load(u"S1");
  EXPECT_EQ(s1.Text(), kNoKeyText);
  EXPECT_EQ(s1.KeyCode(), 0);
}

}  // namespace
}  // namespace bv::hotkey::test
