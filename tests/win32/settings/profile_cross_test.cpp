// Files our codec writes read back the same through GetPrivateProfileStringA,
// and files the system writes read back the same through our codec.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"
#include "platform/win32/file_system.h"
#include "platform/win32/text_codec.h"
#include "settings/profile_file.h"

namespace bv::settings {
namespace {

struct CrossCase {
  std::string name;
  std::u16string value;
  bool needsCodePage936;  // the system's ANSI functions carry it only then
};
void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }

class ProfileCrossTest : public ::testing::TestWithParam<CrossCase> {
 protected:
  void SetUp() override {
    if (GetParam().needsCodePage936 && ::GetACP() != 936) GTEST_SKIP() << "ANSI code page is " << ::GetACP();
    wchar_t temp[MAX_PATH];
    ASSERT_NE(::GetTempPathW(MAX_PATH, temp), 0u);
    // A file of its own for each case: the system caches the files it read.
    std::wstring name = std::wstring(temp) + L"bv-cross-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                        std::to_wstring(++counter_) + L".ini";
    path_ = std::u16string(name.begin(), name.end());
    ::DeleteFileW(name.c_str());
  }
  void TearDown() override { ::DeleteFileW(WidePath().c_str()); }

  std::wstring WidePath() const { return std::wstring(path_.begin(), path_.end()); }
  std::string AnsiPath() const {
    char out[MAX_PATH * 2];
    int n = ::WideCharToMultiByte(CP_ACP, 0, WidePath().c_str(), -1, out, sizeof out, nullptr, nullptr);
    return n > 0 ? std::string(out) : std::string();
  }
  // What our writer stores: line breaks become blanks.
  std::u16string Stored(std::u16string_view value) {
    std::u16string out = ours_.ThroughCodePage(value);
    for (char16_t& c : out) {
      if (c == u'\r' || c == u'\n') c = u' ';
    }
    return out;
  }
  std::string Gbk(std::u16string_view text) {
    std::string out(text.size() * 2 + 1, '\0');
    out.resize(codec_.WideToMultiByte(platform::kCodePageGbk, text, reinterpret_cast<std::uint8_t*>(out.data()),
                                      out.size()));
    return out;
  }
  // What the system's reader returns, however long.
  std::string SystemRead(const std::string& section, const std::string& key) {
    std::string buffer(64 * 1024, '\0');
    DWORD n = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), "<absent>", buffer.data(),
                                         static_cast<DWORD>(buffer.size()), AnsiPath().c_str());
    buffer.resize(n);
    return buffer;
  }
  bool SystemWrite(const std::string& section, const std::string& key, const std::string& value) {
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), AnsiPath().c_str()) != FALSE;
  }
  void PutBytes(const std::string& bytes) {
    platform::Bytes data(bytes.begin(), bytes.end());
    ASSERT_EQ(files_.ReplaceWholeFile(path_, data), platform::WriteOutcome::Written);
  }

  static inline int counter_ = 0;
  platform::win32::Win32FileSystem files_;
  platform::win32::Win32TextCodec codec_;
  ProfileFile ours_{files_, codec_};
  std::u16string path_;
};

TEST_P(ProfileCrossTest, SystemReadsWhatWeWrite) {
  const std::u16string& value = GetParam().value;
  ASSERT_EQ(ours_.Write(path_, u"HH1", u"N0", u"before"), platform::WriteOutcome::Written);
  ASSERT_EQ(ours_.Write(path_, u"HH1", u"N1", value), platform::WriteOutcome::Written);
  ASSERT_EQ(ours_.Write(path_, u"HH1", u"N2", u"after"), platform::WriteOutcome::Written);
  EXPECT_EQ(SystemRead("HH1", "N1"), Gbk(Stored(value)));
  EXPECT_EQ(SystemRead("hh1", "n2"), "after");
  EXPECT_EQ(SystemRead("HH1", "N0"), "before");
}

TEST_P(ProfileCrossTest, WeReadWhatTheSystemWritesAsTheSystemReadsIt) {
  const std::string value = Gbk(GetParam().value);
  ASSERT_TRUE(SystemWrite("HH1", "N0", "before"));
  ASSERT_TRUE(SystemWrite("HH1", "N1", value));
  ASSERT_TRUE(SystemWrite("Other", "N1", "other"));
  std::string system = SystemRead("HH1", "N1");
  std::optional<std::u16string> read = ours_.Read(path_, u"hh1", u"n1");
  ASSERT_TRUE(read);
  EXPECT_EQ(Gbk(*read), system);
  // And the system still reads the file after we changed one entry in it.
  ASSERT_EQ(ours_.Write(path_, u"HH1", u"N0", u"changed"), platform::WriteOutcome::Written);
  EXPECT_EQ(SystemRead("HH1", "N0"), "changed");
  EXPECT_EQ(SystemRead("HH1", "N1"), system);
  EXPECT_EQ(SystemRead("Other", "N1"), "other");
}

TEST_P(ProfileCrossTest, UnicodeFilesStayReadableToTheSystem) {
  for (const std::string& bom : {std::string("\xFF\xFE", 2), std::string("\xEF\xBB\xBF")}) {
    SCOPED_TRACE(bom.size() == 2 ? "UTF-16LE" : "UTF-8");
    bool utf16 = bom.size() == 2;
    std::string header = utf16 ? std::string("[\0s\0]\0\r\0\n\0", 10) : std::string("[s]\r\n");
    PutBytes(bom + header);
    ASSERT_EQ(ours_.Write(path_, u"s", u"k", GetParam().value), platform::WriteOutcome::Written);
    EXPECT_EQ(SystemRead("s", "k"), Gbk(Stored(GetParam().value)));
    ASSERT_TRUE(SystemWrite("s", "j", Gbk(GetParam().value)));
    std::optional<std::u16string> read = ours_.Read(path_, u"s", u"j");
    ASSERT_TRUE(read);
    EXPECT_EQ(Gbk(*read), SystemRead("s", "j"));
    ::DeleteFileW(WidePath().c_str());
    path_ += u"x";  // a fresh name: the system caches what it read
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProfileCrossTest,
    ::testing::Values(CrossCase{"Plain", u"Ctrl + F1", false}, CrossCase{"Empty", u"", false},
                      CrossCase{"LeadingBlanks", u"  GG", false}, CrossCase{"TrailingBlanks", u"GG  ", false},
                      CrossCase{"Tab", u"\tGG\t", false}, CrossCase{"DoubleQuoted", u"\"GG\"", false},
                      CrossCase{"SingleQuoted", u"'GG'", false}, CrossCase{"LoneQuote", u"\"", false},
                      CrossCase{"QuoteAtStartOnly", u"\"GG", false}, CrossCase{"EqualsSigns", u"a=b=c", false},
                      CrossCase{"Semicolon", u";not a comment", false}, CrossCase{"Brackets", u"[HH2]", false},
                      CrossCase{"LineBreaks", u"a\r\nN2=x\ny", false}, CrossCase{"Long", std::u16string(3000, u'x'), false},
                      CrossCase{"Chinese", u"大家好/kq/祝大家好运", true},
                      CrossCase{"ChineseWithBlanks", u" 团战　", true},
                      CrossCase{"OutsideCodePage", u"GG \U0001F600 한", true},
                      CrossCase{"LongChinese", std::u16string(1000, u'喊'), true}),
    bv::test::CaseName{});

}  // namespace
}  // namespace bv::settings
