#include "settings/profile_document.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "case_name.h"
#include "platform/posix/iconv_text_codec.h"
#include "settings_test_util.h"

namespace bv::settings {
namespace {

using platform::Bytes;
using test::Concat;
using test::Gbk;
using test::Show;
using test::Utf16Le;
using test::Utf8;
using namespace std::string_literals;

const Bytes kUtf8Bom = {0xEF, 0xBB, 0xBF};
const Bytes kUtf16Bom = {0xFF, 0xFE};

class ProfileDocumentTest : public ::testing::Test {
 protected:
  ProfileDocument Parse(const Bytes& bytes) { return ProfileDocument::Parse(bytes, codec_); }
  platform::IconvTextCodec codec_;
};

// ---------------------------------------------------------------- reading

struct ReadCase {
  std::string name;
  Bytes file;
  std::u16string section, key;
  std::optional<std::u16string> expected;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }


class ProfileReadTest : public ProfileDocumentTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, GetsWhatTheSystemReaderGets) {
  const ReadCase& c = GetParam();
  ProfileDocument doc = Parse(c.file);
  EXPECT_EQ(doc.Get(c.section, c.key), c.expected);
  EXPECT_EQ(doc.Serialize(), c.file) << "parsing alone must not change a byte";
}

const std::optional<std::u16string> kAbsent;

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"NamesIgnoreCase", Utf8("[Sec]\r\nKey=v\r\n"), u"sEC", u"kEY", u"v"},
        ReadCase{"BlanksAroundNamesAndValue", Utf8("  [ Sec ]  \r\n\t Key \t=  a b \t\r\n"), u"Sec", u"Key", u"a b"},
        ReadCase{"DoubleQuotesStripped", Utf8("[s]\nk=\"  x  \"\n"), u"s", u"k", u"  x  "},
        ReadCase{"SingleQuotesStripped", Utf8("[s]\nk='x'\n"), u"s", u"k", u"x"},
        ReadCase{"OnlyOnePairOfQuotesStripped", Utf8("[s]\nk=\"\"x\"\"\n"), u"s", u"k", u"\"x\""},
        ReadCase{"MismatchedQuotesKept", Utf8("[s]\nk=\"x'\n"), u"s", u"k", u"\"x'"},
        ReadCase{"LoneQuoteKept", Utf8("[s]\nk=\"\n"), u"s", u"k", u"\""},
        ReadCase{"EmptyValueIsPresent", Utf8("[s]\nk=\n"), u"s", u"k", u""},
        ReadCase{"QuotedEmptyValue", Utf8("[s]\nk=\"\"\n"), u"s", u"k", u""},
        ReadCase{"ValueKeepsLaterEqualsSigns", Utf8("[s]\nk=a=b\n"), u"s", u"k", u"a=b"},
        ReadCase{"LoneCrEndsLines", Utf8("[s]\rk=1\rj=2"), u"s", u"j", u"2"},
        ReadCase{"LfEndsLines", Utf8("[s]\nk=1\nj=2\n"), u"s", u"j", u"2"},
        ReadCase{"MixedLineEnds", Utf8("[a]\r\nx=1\r[s]\nk=3"), u"s", u"k", u"3"},
        ReadCase{"KeyOfAnotherSectionAbsent", Utf8("[a]\nk=1\n[b]\n"), u"b", u"k", kAbsent},
        ReadCase{"FirstOfDuplicateKeysWins", Utf8("[s]\nk=1\nk=2\n"), u"s", u"k", u"1"},
        ReadCase{"OnlyFirstOfDuplicateSectionsSearched", Utf8("[s]\na=1\n[s]\nk=2\n"), u"s", u"k", kAbsent},
        ReadCase{"LineWithoutEqualsIsNoKey", Utf8("[s]\nk\n"), u"s", u"k", kAbsent},
        ReadCase{"CommentLineIsNoKey", Utf8("[s]\n;k=1\n"), u"s", u"k", kAbsent},
        ReadCase{"HeaderWithoutBracketIsNoSection", Utf8("[s\nk=1\n"), u"s", u"k", kAbsent},
        ReadCase{"TextAfterLastBracketIgnored", Utf8("[s] x\nk=1\n"), u"s", u"k", u"1"},
        ReadCase{"KeysBeforeAnySectionBelongToNone", Utf8("k=1\n[s]\n"), u"s", u"k", kAbsent},
        ReadCase{"MissingSection", Utf8("[a]\nk=1\n"), u"s", u"k", kAbsent},
        ReadCase{"EmptyFile", Bytes{}, u"s", u"k", kAbsent},
        ReadCase{"Gbk", Gbk(u"[喊话]\r\nxm1=团战\r\n"), u"喊话", u"xm1", u"团战"},
        ReadCase{"GbkTrailByteLikeBracket", Gbk(u"[s]\r\nk=臁]\r\n"), u"s", u"k", u"臁]"},
        ReadCase{"Utf8WithBom", Concat(kUtf8Bom, Utf8("[喊话]\r\nxm1=团战\r\n")), u"喊话", u"xm1", u"团战"},
        ReadCase{"Utf8WithoutBom", Utf8("[喊话]\r\nxm1=团战\r\n"), u"喊话", u"xm1", u"团战"},
        // C3 A9 would be UTF-8, C0 AF (an overlong form) cannot be.
        ReadCase{"GbkAlmostUtf8StaysGbk", Gbk(u"[s]\r\nk=蜡茅\r\n"), u"s", u"k", u"蜡茅"},
        ReadCase{"Utf16LeWithBom", Concat(kUtf16Bom, Utf16Le(u"[喊话]\r\nxm1=团战\r\n")), u"喊话", u"xm1", u"团战"},
        ReadCase{"Utf16LeOddTrailingByte", Concat(Concat(kUtf16Bom, Utf16Le(u"[s]\nk=1")), Bytes{0x41}), u"s", u"k",
                 u"1"},
        ReadCase{"FullWidthLettersIgnoreCase", Gbk(u"[ＡＢ]\r\nk=1\r\n"), u"ａｂ", u"K", u"1"}),
    bv::test::CaseName{});

// ---------------------------------------------------------------- writing

struct WriteCase {
  std::string name;
  Bytes before;
  std::u16string section, key, value;
  Bytes after;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }


class ProfileWriteTest : public ProfileDocumentTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyTheLineItIsAbout) {
  const WriteCase& c = GetParam();
  ProfileDocument doc = Parse(c.before);
  ASSERT_TRUE(doc.Set(c.section, c.key, c.value));
  EXPECT_EQ(Show(doc.Serialize()), Show(c.after));
  EXPECT_EQ(Parse(doc.Serialize()).Get(c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"NewFile", {}, u"s", u"k", u"v", Utf8("[s]\r\nk=v\r\n")},
        WriteCase{"NewSectionAtEnd", Utf8("[a]\r\nx=1\r\n"), u"s", u"k", u"v", Utf8("[a]\r\nx=1\r\n[s]\r\nk=v\r\n")},
        WriteCase{"NewSectionAfterUnendedLastLine", Utf8("[a]\nx=1"), u"s", u"k", u"v",
                  Utf8("[a]\nx=1\r\n[s]\r\nk=v\r\n")},
        WriteCase{"NewKeyAfterLastKeyOfSection", Utf8("[a]\nx=1\n\n; about b\n[b]\ny=2\n"), u"a", u"k", u"v",
                  Utf8("[a]\nx=1\nk=v\r\n\n; about b\n[b]\ny=2\n")},
        WriteCase{"NewKeyInEmptySection", Utf8("[a]\n[b]\n"), u"A", u"k", u"v", Utf8("[a]\nk=v\r\n[b]\n")},
        WriteCase{"NewKeyInLastSectionWithoutLineEnd", Utf8("[a]\nx=1"), u"a", u"k", u"v",
                  Utf8("[a]\nx=1\r\nk=v\r\n")},
        WriteCase{"ExistingKeyKeepsItsSpellingAndLineEnd", Utf8("; top\n[A]\n  Key = old  \nz=9\n"), u"a", u"KEY",
                  u"new", Utf8("; top\n[A]\nKey=new\nz=9\n")},
        WriteCase{"SameValueChangesNothing", Utf8("[a]\n k = \"v\" \n"), u"a", u"k", u"v",
                  Utf8("[a]\n k = \"v\" \n")},
        WriteCase{"SecondDuplicateKeyUntouched", Utf8("[a]\nk=1\nk=2\n"), u"a", u"k", u"3",
                  Utf8("[a]\nk=3\nk=2\n")},
        WriteCase{"Gbk", Gbk(u"[喊话]\r\nNum=5\r\n"), u"喊话", u"xm1", u"团战",
                  Gbk(u"[喊话]\r\nNum=5\r\nxm1=团战\r\n")},
        WriteCase{"Utf8StaysUtf8", Concat(kUtf8Bom, Utf8("[s]\r\n")), u"s", u"k", u"团战",
                  Concat(kUtf8Bom, Utf8("[s]\r\nk=团战\r\n"))},
        WriteCase{"Utf8WithoutBomStaysWithout", Utf8("[s]\r\nk=旧\r\n"), u"s", u"j", u"团战\U0001F600",
                  Utf8("[s]\r\nk=旧\r\nj=团战\U0001F600\r\n")},
        WriteCase{"Utf16StaysUtf16", Concat(kUtf16Bom, Utf16Le(u"[s]")), u"s", u"k", u"团战",
                  Concat(kUtf16Bom, Utf16Le(u"[s]\r\nk=团战\r\n"))},
        WriteCase{"Utf16OddByteStaysLast", Concat(Concat(kUtf16Bom, Utf16Le(u"[s]\r\n")), Bytes{0x41}), u"t", u"k",
                  u"v", Concat(Concat(kUtf16Bom, Utf16Le(u"[s]\r\n[t]\r\nk=v\r\n")), Bytes{0x41})}),
    bv::test::CaseName{});

// Values the reader would otherwise trim or unquote come back whole.
struct ValueCase {
  std::string name;
  std::u16string value;
  std::string line;  // as written
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }


class ProfileValueTest : public ProfileDocumentTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ProfileValueTest, RoundTripsExactly) {
  const ValueCase& c = GetParam();
  ProfileDocument doc = ProfileDocument::Empty(codec_);
  ASSERT_TRUE(doc.Set(u"s", u"k", c.value));
  EXPECT_EQ(Show(doc.Serialize()), Show(Concat(Utf8("[s]\r\n"), Utf8(c.line + "\r\n"))));
  EXPECT_EQ(Parse(doc.Serialize()).Get(u"s", u"k"), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileValueTest,
    ::testing::Values(ValueCase{"Plain", u"a b", "k=a b"}, ValueCase{"Empty", u"", "k="},
                      ValueCase{"LeadingBlank", u" a", "k=\" a\""}, ValueCase{"TrailingTab", u"a\t", "k=\"a\t\""},
                      ValueCase{"OnlyBlanks", u"   ", "k=\"   \""},
                      ValueCase{"Quoted", u"\"a\"", "k=\"\"a\"\""},
                      ValueCase{"LeadingQuoteOnly", u"'a", "k=\"'a\""}, ValueCase{"LoneQuote", u"\"", "k=\"\"\""},
                      ValueCase{"InnerQuotesUntouched", u"a \"b\" c", "k=a \"b\" c"},
                      ValueCase{"IdeographicSpaceAtEnd", u"好\u3000", "k=\"\xBA\xC3\xA1\xA1\""}),
    bv::test::CaseName{});

TEST_F(ProfileDocumentTest, LineBreaksInValueBecomeBlanksAndAddNoEntries) {
  ProfileDocument doc = Parse(Utf8("[s]\r\nk=1\r\n"));
  ASSERT_TRUE(doc.Set(u"s", u"k", u"a\r\n[x]\ny=2\rz"));
  EXPECT_EQ(Show(doc.Serialize()), "[s]\\x0D\\x0Ak=a  [x] y=2 z\\x0D\\x0A");
  ProfileDocument back = Parse(doc.Serialize());
  EXPECT_EQ(back.Get(u"s", u"k"), u"a  [x] y=2 z");
  EXPECT_EQ(back.Get(u"x", u"y"), std::nullopt);
}

TEST_F(ProfileDocumentTest, ValueEndsAtNulLikeTheSystemsStrings) {
  ProfileDocument doc = ProfileDocument::Empty(codec_);
  ASSERT_TRUE(doc.Set(u"s", u"k", std::u16string(u"ab\0cd", 5)));
  EXPECT_EQ(doc.Get(u"s", u"k"), u"ab");
}

TEST_F(ProfileDocumentTest, RefusesNamesThatCannotMakeAnEntry) {
  const Bytes before = Utf8("[s]\nk=1\n");
  for (auto [section, key] : {std::pair<std::u16string, std::u16string>{u"", u"k"}, {u"s", u"  "}, {u"s", u"a=b"},
                              {u"a]b", u"k"}, {u"s", u"[x]"}, {u"s\nt", u"k"}, {u"s", u"k\rj"}}) {
    ProfileDocument doc = Parse(before);
    EXPECT_FALSE(doc.Set(section, key, u"v"));
    EXPECT_EQ(doc.Serialize(), before);
  }
}

TEST_F(ProfileDocumentTest, UntouchedLinesKeepEveryByte) {
  // Odd bytes a hand editor may leave: blanks, comments, an invalid GBK
  // sequence, a NUL, a stray header and a ^Z at the end.
  const Bytes before = Concat(Utf8("  ; settings\r\n\r\n[s]\n\tk = 1 \r x\xFF\x81=\x00y\n[broken\n"s), Bytes{0x1A});
  ProfileDocument doc = Parse(before);
  ASSERT_TRUE(doc.Set(u"s", u"new", u"v"));
  EXPECT_EQ(Show(doc.Serialize()),
            Show(Concat(Utf8("  ; settings\r\n\r\n[s]\n\tk = 1 \r x\xFF\x81=\x00y\nnew=v\r\n[broken\n"s), Bytes{0x1A})));
}

// The code page 936 bytes of "浣犲ソ" are the UTF-8 bytes of "你好".
TEST_F(ProfileDocumentTest, RefusesAChangeThatWouldMakeACodePageFileReadAsUtf8) {
  ProfileDocument ascii = Parse(Utf8("[s]\r\nk=1\r\n"));
  EXPECT_FALSE(ascii.Set(u"s", u"j", u"浣犲ソ"));
  EXPECT_EQ(Show(ascii.Serialize()), Show(Utf8("[s]\r\nk=1\r\n")));

  ProfileDocument chinese = Parse(Gbk(u"[s]\r\nk=团战\r\n"));
  ASSERT_TRUE(chinese.Set(u"s", u"j", u"浣犲ソ"));
  EXPECT_FALSE(chinese.Set(u"s", u"k", u"1")) << "the only line that kept it code page 936";
  EXPECT_EQ(Parse(chinese.Serialize()).Get(u"s", u"j"), u"浣犲ソ");
}

TEST_F(ProfileDocumentTest, CharacterOutsideCodePageWrittenAsQuestionMark) {
  ProfileDocument doc = ProfileDocument::Empty(codec_);
  ASSERT_TRUE(doc.Set(u"s", u"k", u"a\U0001F600b"));
  EXPECT_EQ(Parse(doc.Serialize()).Get(u"s", u"k"), u"a?b");
}

}  // namespace
}  // namespace bv::settings
