#include <gtest/gtest.h>

#include "case_name.h"

#include "platform/fake/fake_desktop.h"
#include "shout/utf8.h"

namespace bv::shout {
namespace {

using platform::Bytes;
using platform::FakeDesktop;
using platform::FakeOp;
using platform::kCfText;

struct EncodeCase {
  std::u16string text;
  Bytes expected;
};

class Utf8EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Utf8EncodeTest, GivesTheUtf8BytesWithoutTerminator) {
  FakeDesktop desktop;
  EXPECT_EQ(Utf8Encode(desktop.text(), GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8EncodeTest,
    ::testing::Values(EncodeCase{u"", {}},
                      EncodeCase{u"SY|", {0x53, 0x59, 0x7C}},
                      EncodeCase{u"喊话", {0xE5, 0x96, 0x8A, 0xE8, 0xAF, 0x9D}},
                      EncodeCase{u"\U00020000", {0xF0, 0xA0, 0x80, 0x80}},
                      EncodeCase{std::u16string(1, char16_t(0xD800)), {0xEF, 0xBF, 0xBD}}));

TEST(ClipboardSetTextTest, AppendsTwoZeroBytesAndPlacesExactlyThem) {
  FakeDesktop desktop;
  Bytes bytes{0xE5, 0x96, 0x8A, 0xE8, 0xAF, 0x9D};
  EXPECT_EQ(ClipboardSetText(desktop, 0, bytes), ClipboardFill::Filled);
  Bytes payload{0xE5, 0x96, 0x8A, 0xE8, 0xAF, 0x9D, 0, 0};
  EXPECT_EQ(bytes, payload);
  EXPECT_EQ(desktop.ClipboardFormats().at(kCfText), payload);
  EXPECT_EQ(desktop.ClipboardBlockSize(kCfText), 8u);
}

TEST(ClipboardSetTextTest, EmptyArrayIsRefusedBeforeAnythingIsTouched) {
  FakeDesktop desktop;
  desktop.PutOnClipboard(kCfText, {'o', 'l', 'd', 0});
  Bytes empty;
  EXPECT_EQ(ClipboardSetText(desktop, 0, empty), ClipboardFill::EmptyText);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(desktop.ClipboardFormats().at(kCfText), (Bytes{'o', 'l', 'd', 0}));
  EXPECT_TRUE(desktop.log().empty());
}

// Each injected failure against what must become of the block and the clipboard.
struct OutcomeCase {
  const char* name;
  void (*arrange)(FakeDesktop&);
  ClipboardFill expected;
  bool clipboardKeepsOldText;  // false: emptied, or holds the new payload
};

class ClipboardSetBytesOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ClipboardSetBytesOutcomeTest, LeavesNoBlockBehindAndTheClipboardClosed) {
  FakeDesktop desktop;
  desktop.PutOnClipboard(kCfText, {'o', 'l', 'd', 0});
  GetParam().arrange(desktop);

  EXPECT_EQ(ClipboardSetBytes(desktop, 0, Bytes{'n', 'e', 'w', 0, 0}, kCfText), GetParam().expected);

  EXPECT_EQ(desktop.LiveBlocks(), 0u);
  EXPECT_EQ(desktop.LockedBlocks(), 0u);
  EXPECT_TRUE(desktop.violations().empty()) << desktop.violations().front();
  desktop.OtherProgramClosesClipboard();
  EXPECT_FALSE(desktop.ClipboardIsOpen());
  if (GetParam().clipboardKeepsOldText) {
    EXPECT_EQ(desktop.ClipboardFormats().at(kCfText), (Bytes{'o', 'l', 'd', 0}));
  } else if (GetParam().expected == ClipboardFill::Filled) {
    EXPECT_EQ(desktop.ClipboardFormats().at(kCfText), (Bytes{'n', 'e', 'w', 0, 0}));
  } else {
    EXPECT_TRUE(desktop.ClipboardFormats().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ClipboardSetBytesOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Success", [](FakeDesktop&) {}, ClipboardFill::Filled, false},
        OutcomeCase{"AllocationFails", [](FakeDesktop& d) { d.FailNext(FakeOp::Alloc); },
                    ClipboardFill::NoMemory, true},
        OutcomeCase{"LockFails", [](FakeDesktop& d) { d.FailNext(FakeOp::Lock); },
                    ClipboardFill::LockFailed, true},
        OutcomeCase{"OpenFailsEveryTime", [](FakeDesktop& d) { d.FailAlways(FakeOp::OpenClipboard); },
                    ClipboardFill::Busy, true},
        OutcomeCase{"OtherProgramHoldsIt", [](FakeDesktop& d) { d.OtherProgramOpensClipboard(); },
                    ClipboardFill::Busy, true},
        OutcomeCase{"SetDataRefused", [](FakeDesktop& d) { d.FailNext(FakeOp::SetClipboardData); },
                    ClipboardFill::Refused, false}),
    test::CaseName{});

}  // namespace
}  // namespace bv::shout
