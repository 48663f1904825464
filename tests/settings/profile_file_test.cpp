// What each kind of file can hold: a file in code page 936 only that code
// page's characters, a UTF-8 or UTF-16 file every character.
#include "settings/profile_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"

namespace bv::settings {
namespace {

using Characters = std::vector<std::u16string>;

class ProfileFileTest : public test::SettingsFixture {
 protected:
  ProfileFile file_{files_, codec_};
};

TEST_F(ProfileFileTest, CodePageFileListsEachCharacterItLacksOnce) {
  PutFile(u"[HH1]\r\nN1=旧\r\n");
  EXPECT_EQ(file_.Unstorable(kPath, u"GG \U0001F600 한 €5 \U0001F600 团战"), (Characters{u"\U0001F600", u"한"}));
  EXPECT_EQ(file_.Unstorable(kPath, u"大家好/kq/SY|GG"), Characters{});
}

TEST_F(ProfileFileTest, FileNotYetThereWillBeInTheCodePage) {
  EXPECT_EQ(file_.Unstorable(kPath, u"a\U0001F600"), Characters{u"\U0001F600"});
}

TEST_F(ProfileFileTest, UnicodeFilesHoldEveryCharacter) {
  const std::u16string text = u"GG \U0001F600 한";
  for (const platform::Bytes& unicode :
       {test::Concat({0xEF, 0xBB, 0xBF}, test::Utf8("[HH1]\r\n")), test::Concat({0xFF, 0xFE}, test::Utf16Le(u"[HH1]\r\n")),
        test::Utf8("[HH1]\r\nN1=旧\r\n")}) {
    SCOPED_TRACE(test::Show(unicode));
    files_.PutFile(kPath, unicode);
    EXPECT_EQ(file_.Unstorable(kPath, text), Characters{});
    ASSERT_EQ(file_.Write(kPath, u"HH1", u"N2", text), platform::WriteOutcome::Written);
    EXPECT_EQ(file_.Read(kPath, u"HH1", u"N2"), text);
  }
}

}  // namespace
}  // namespace bv::settings
