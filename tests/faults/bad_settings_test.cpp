// Damaged, hand-made and huge settings files: the real main window starts,
// shows what the file holds, and keeps every line it did not need to change
// byte for byte. The only lines it may add or change are the defaults it
// had to write (scheme count and names, the first scheme's texts) and the
// hotkey combinations that every exit stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "platform/types.h"
#include "platform/portable/utf16.h"
#include "settings/ini_keys.h"
#include "settings/settings_test_util.h"
#include "settings/profile_file.h"
#include "texts/interface_texts.h"
#include "ui/main_window_fixture.h"
#include "ui/main_window_layout.h"

namespace bv::ui::test {
namespace {

using platform::Bytes;

using settings::test::Concat;
using settings::test::Gbk;
using settings::test::Utf16Le;

Bytes Utf8(std::u16string_view text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size();) platform::AppendUtf8(utf8, platform::NextCodePoint(text, i));
  return settings::test::Utf8(utf8);
}

constexpr char16_t kSchemes[] =
    u"[喊话]\r\nNum=3\r\nxm1=进攻\r\nxm2=团战\r\nxm3=防守\r\n[HH1]\r\nN1=冲啊/kq/上\r\nN2=SY|GG\r\n"
    u"N3=\r\nN4=\r\nN5=\r\nN6=\r\nN7=\r\nN8=\r\n";
constexpr char16_t kHotkey[] = u"[VKCFG]\r\nS1Text=Ctrl + F1\r\nS1KeyCode=112\r\nS1ModKeyCode=2\r\n";

Bytes Garbage() {
  std::mt19937 random(7);  // the same bytes every run
  Bytes bytes{'G'};
  for (int i = 0; i < 64 * 1024; ++i) bytes.push_back(static_cast<std::uint8_t>(random()));
  return bytes;
}

// The scheme file followed by 10 MB of notes the program knows nothing of.
Bytes TenMegabytes() {
  Bytes bytes = Concat(Concat(Gbk(kSchemes), Gbk(kHotkey)), Gbk(u"[备注]\r\n"));
  const Bytes line = Gbk(u"; 笔记 " + std::u16string(100, u'x') + u"\r\n");
  while (bytes.size() < 10 * 1024 * 1024) bytes = Concat(std::move(bytes), line);
  return bytes;
}

struct BadFileCase {
  std::string name;
  std::function<Bytes()> file;
  int listed;                     // entries in the scheme list
  std::u16string firstName, lastName;
  std::u16string slot1, slot2;    // texts shown in T1, T2
  std::u16string hotkey1;         // what S1 shows
  std::vector<std::string> mayChange;  // further lines it may rewrite, by start
};

const BadFileCase kBadFiles[] = {
    {"BinaryGarbage", Garbage, 5, settings::DefaultSchemeName(1), settings::DefaultSchemeName(5), u"", u"",
     std::u16string(texts::kNoKey), {}},
    {"TenMegabytes", TenMegabytes, 3, u"进攻", u"防守", u"冲啊/kq/上", u"SY|GG", u"Ctrl + F1", {}},
    {"HugeCount", [] { return Gbk(u"[喊话]\r\nNum=999999999\r\nxm1=进攻\r\nxm2=团战\r\n"); }, 1000, u"进攻",
     settings::DefaultSchemeName(1000), u"", u"", std::u16string(texts::kNoKey), {}},
    {"NegativeCount", [] { return Gbk(u"[喊话]\r\nNum=-3\r\nxm1=进攻\r\n[HH1]\r\nN1=冲啊\r\n"); }, 0, u"", u"", u"",
     u"", std::u16string(texts::kNoKey), {}},
    {"NonNumericCount", [] { return Gbk(u"[喊话]\r\nNum=五\r\nxm1=进攻\r\n[HH1]\r\nN1=冲啊\r\n"); }, 0, u"", u"",
     u"", u"", std::u16string(texts::kNoKey), {}},
    {"OnlyHotkeys", [] { return Gbk(kHotkey); }, 5, settings::DefaultSchemeName(1), settings::DefaultSchemeName(5), u"", u"",
     u"Ctrl + F1", {}},
    {"Utf8ByteOrderMark", [] { return Concat(Concat({0xEF, 0xBB, 0xBF}, Utf8(kSchemes)), Utf8(kHotkey)); }, 3, u"进攻",
     u"防守", u"冲啊/kq/上", u"SY|GG", u"Ctrl + F1", {}},
    // As current Notepad saves it.
    {"Utf8WithoutByteOrderMark", [] { return Concat(Utf8(kSchemes), Utf8(kHotkey)); }, 3, u"进攻", u"防守",
     u"冲啊/kq/上", u"SY|GG", u"Ctrl + F1", {}},
    {"Utf16ByteOrderMark", [] { return Concat(Concat({0xFF, 0xFE}, Utf16Le(kSchemes)), Utf16Le(kHotkey)); }, 3, u"进攻",
     u"防守", u"冲啊/kq/上", u"SY|GG", u"Ctrl + F1", {}},
    {"LineFeedsOnly",
     [] { return Gbk(u"[喊话]\nNum=2\nxm1=进攻\nxm2=团战\n[HH1]\nN1=冲啊\nN2=\n[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n"); },
     2, u"进攻", u"团战", u"冲啊", u"", u"Ctrl + F1", {}},
    // A combination without a usable key code loads as none.
    {"KeyCodeNotANumber", [] { return Concat(Gbk(kSchemes), Gbk(u"[VKCFG]\r\nS1Text=Ctrl + F1\r\nS1KeyCode=F1\r\n")); }, 3,
     u"进攻", u"防守", u"冲啊/kq/上", u"SY|GG", std::u16string(texts::kNoKey), {}},
    {"EmptyCountAndName", [] { return Gbk(u"[喊话]\r\nNum=\r\nxm1=进攻\r\nxm2=\r\n"); }, 5, u"进攻",
     settings::DefaultSchemeName(5), u"", u"", std::u16string(texts::kNoKey), {"Num=", "xm2="}},
};

// The file's lines with their line ends; a UTF-16 file is split on its own
// line feeds.
std::vector<Bytes> Lines(const Bytes& bytes) {
  const bool utf16 = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
  const std::size_t unit = utf16 ? 2 : 1;
  std::vector<Bytes> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i + unit <= bytes.size(); i += unit) {
    if (bytes[i] == '\n' && (unit == 1 || bytes[i + 1] == 0)) {
      lines.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                         bytes.begin() + static_cast<std::ptrdiff_t>(i + unit));
      start = i + unit;
    }
  }
  if (start < bytes.size()) lines.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  return lines;
}

// The line's ASCII letters (a UTF-16 line loses its zero bytes), to tell the
// lines the program may rewrite by their key.
bool StartsWith(const Bytes& line, const std::string& prefix) {
  std::string ascii;
  for (std::uint8_t b : line) {
    if (b == 0) continue;
    if (b == 0xEF || b == 0xBB || b == 0xBF || b == 0xFF || b == 0xFE) continue;  // a byte-order mark
    ascii += static_cast<char>(b);
    if (ascii.size() == prefix.size()) break;
  }
  return ascii == prefix;
}

bool ExitMayRewrite(const Bytes& line, const std::vector<std::string>& more) {
  for (int k = 1; k <= 8; ++k) {
    for (const char* key : {"Text=", "KeyCode=", "ModKeyCode="}) {
      if (StartsWith(line, "S" + std::to_string(k) + key)) return true;
    }
  }
  return std::any_of(more.begin(), more.end(), [&](const std::string& p) { return StartsWith(line, p); });
}

class BadSettingsFile : public MainWindowFixture, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSettingsFile, StartsShowsWhatItCanAndKeepsEveryOtherLine) {
  const BadFileCase& c = GetParam();
  const Bytes before = c.file();
  desktop.files().PutFile(kIniPath, before);

  MainWindowParts w = Start();
  ASSERT_EQ(w.schemeList->ItemCount(), c.listed);
  if (c.listed > 0) {
    EXPECT_EQ(w.schemeList->Item(0), c.firstName);
    EXPECT_EQ(w.schemeList->Item(c.listed - 1), c.lastName);
    EXPECT_EQ(w.schemeList->Selected(), 0);
  }
  EXPECT_EQ(w.slotTexts[0]->Text(), c.slot1);
  EXPECT_EQ(w.slotTexts[1]->Text(), c.slot2);
  EXPECT_EQ(w.slotHotkeys[0]->Text(), c.hotkey1);
  EXPECT_TRUE(w.window->Close()) << "nothing was typed: no question";

  const std::vector<Bytes> after = Lines(*desktop.files().Contents(kIniPath));
  const std::vector<Bytes> lines = Lines(before);
  auto next = after.begin();
  for (const Bytes& line : lines) {
    if (ExitMayRewrite(line, c.mayChange)) continue;
    // A last line without a line end gains one when lines are added after it.
    const bool last = &line == &lines.back();
    next = std::find_if(next, after.end(), [&](const Bytes& candidate) {
      return last ? candidate.size() >= line.size() && std::equal(line.begin(), line.end(), candidate.begin())
                  : candidate == line;
    });
    ASSERT_NE(next, after.end()) << "a line the program had no need to change is gone or out of place: "
                                 << std::string(line.begin(), line.begin() + std::min<std::ptrdiff_t>(40, line.size()));
    ++next;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSettingsFile, ::testing::ValuesIn(kBadFiles), bv::test::CaseName{});

// A file above the limit is not read: the program runs on its defaults,
// says once why, every save fails, and the file is never written.
using TooLargeSettingsFile = MainWindowFixture;

TEST_F(TooLargeSettingsFile, IsToldOnceAndLeftAsItIs) {
  Bytes before = Concat(Gbk(kSchemes), Gbk(kHotkey));
  before.resize(settings::kMaxProfileFileSize + 1, '\n');
  desktop.files().PutFile(kIniPath, before);

  MainWindowParts w = Start();
  ASSERT_EQ(w.schemeList->ItemCount(), 5);
  EXPECT_EQ(w.schemeList->Item(0), settings::DefaultSchemeName(1));
  EXPECT_EQ(w.slotHotkeys[0]->Text(), texts::kNoKey);
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kFileTooLarge);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].owner, w.window->id());

  desktop.ui().Type(*w.slotTexts[0], u"冲啊");
  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveFailed);
  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u) << "told once, not at every save";
  desktop.messageBoxes().Answer(platform::MessageBoxAnswer::Yes);  // close with the texts unsaved
  EXPECT_TRUE(w.window->Close());
  EXPECT_EQ(*desktop.files().Contents(kIniPath), before);
  EXPECT_EQ(desktop.files().Replacements(), 0);
}

}  // namespace
}  // namespace bv::ui::test
