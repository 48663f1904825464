// Clipboard behaviour the shout engine relies on, checked on both desktops.
#include <gtest/gtest.h>

#include "contract/harness.h"

namespace bv::contract {
namespace {

using platform::Bytes;
using platform::ClipboardAccess;
using platform::kCfText;

// The first n bytes: the system may round a block up.
Bytes Head(Bytes bytes, std::size_t n) {
  if (bytes.size() > n) bytes.resize(n);
  return bytes;
}

class ClipboardContract : public ::testing::Test {
 protected:
  ClipboardAccess OnShoutThread(ClipboardAccess (platform::TransportClipboard::*call)()) {
    ClipboardAccess result = ClipboardAccess::Failed;
    h->OnShoutThread([&] { result = (clipboard().*call)(); });
    return result;
  }
  ClipboardAccess Offer(const Bytes& payload) {
    ClipboardAccess result = ClipboardAccess::Failed;
    h->OnShoutThread([&] { result = clipboard().Offer(payload, platform::kNoWindow); });
    return result;
  }
  platform::TransportClipboard& clipboard() { return h->desktop().transportClipboard(); }

  std::unique_ptr<Harness> h = MakeHarness();
};

const Bytes kPayload = {0xE5, 0x96, 0x8A, 0xE8, 0xAF, 0x9D, ' ', 'g', 'g', 0, 0};

TEST_F(ClipboardContract, OfferReplacesEverythingWithExactlyThePayloadMarkedAsTransport) {
  h->OtherProgramPuts({{h->PrivateFormat(), {1, 2, 3}}});
  ASSERT_EQ(Offer(kPayload), ClipboardAccess::Done);

  EXPECT_EQ(Head(h->Read(kCfText), kPayload.size()), kPayload);
  EXPECT_FALSE(h->HasFormat(h->PrivateFormat()));
  EXPECT_TRUE(h->MarkedAsTransport());
}

TEST_F(ClipboardContract, RestoreGivesBackWhatTheClipboardHeldBeforeTheOffer) {
  h->OtherProgramPuts({{kCfText, {'m', 'i', 'n', 'e', 0}}, {h->PrivateFormat(), {1, 2, 3}}});
  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Save), ClipboardAccess::Done);
  ASSERT_EQ(Offer(kPayload), ClipboardAccess::Done);
  EXPECT_EQ(Head(h->Read(kCfText), kPayload.size()), kPayload);

  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Restore), ClipboardAccess::Done);
  EXPECT_EQ(Head(h->Read(kCfText), 5), (Bytes{'m', 'i', 'n', 'e', 0}));
  EXPECT_EQ(Head(h->Read(h->PrivateFormat()), 3), (Bytes{1, 2, 3}));
  EXPECT_FALSE(h->MarkedAsTransport());
}

TEST_F(ClipboardContract, ClipboardHeldByAnotherProgramIsBusyAndKeepsItsText) {
  h->OtherProgramPuts({{kCfText, {'m', 'i', 'n', 'e', 0}}});
  h->OtherProgramOpensClipboard();
  EXPECT_EQ(OnShoutThread(&platform::TransportClipboard::Save), ClipboardAccess::Busy);
  EXPECT_EQ(Offer(kPayload), ClipboardAccess::Busy);
  h->OtherProgramClosesClipboard();

  EXPECT_EQ(Head(h->Read(kCfText), 5), (Bytes{'m', 'i', 'n', 'e', 0}));
  EXPECT_EQ(Offer(kPayload), ClipboardAccess::Done);
}

// The player's copy from a shout whose restore found the clipboard held is
// what the next shout gives back, not our text.
TEST_F(ClipboardContract, ACopyNotGivenBackIsKeptByTheNextSave) {
  h->OtherProgramPuts({{kCfText, {'m', 'i', 'n', 'e', 0}}});
  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Save), ClipboardAccess::Done);
  ASSERT_EQ(Offer(kPayload), ClipboardAccess::Done);
  h->OtherProgramOpensClipboard();
  EXPECT_EQ(OnShoutThread(&platform::TransportClipboard::Restore), ClipboardAccess::Busy);
  h->OtherProgramClosesClipboard();

  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Save), ClipboardAccess::Done);
  ASSERT_EQ(Offer(kPayload), ClipboardAccess::Done);
  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Restore), ClipboardAccess::Done);
  EXPECT_EQ(Head(h->Read(kCfText), 5), (Bytes{'m', 'i', 'n', 'e', 0}));
}

// What another program put on the clipboard after our offer is newer than
// the copy: a late restore leaves it, and the next save keeps it instead.
TEST_F(ClipboardContract, WhatAnotherProgramPutSinceTheOfferStays) {
  h->OtherProgramPuts({{kCfText, {'o', 'l', 'd', 0}}});
  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Save), ClipboardAccess::Done);
  ASSERT_EQ(Offer(kPayload), ClipboardAccess::Done);
  h->OtherProgramPuts({{kCfText, {'n', 'e', 'w', 0}}});
  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Restore), ClipboardAccess::Done);
  EXPECT_EQ(Head(h->Read(kCfText), 4), (Bytes{'n', 'e', 'w', 0}));

  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Save), ClipboardAccess::Done);
  ASSERT_EQ(Offer(kPayload), ClipboardAccess::Done);
  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Restore), ClipboardAccess::Done);
  EXPECT_EQ(Head(h->Read(kCfText), 4), (Bytes{'n', 'e', 'w', 0}));
}

// The player's own copy (a scheme as text): plain UTF-16 with its NUL, not
// marked, read back exactly; a copy from a shout not yet given back is
// dropped so that it never comes back over the player's.
TEST_F(ClipboardContract, ThePlayersCopyIsPlainUnicodeTextAndOutlivesAPendingRestore) {
  const std::u16string text = u"Brelvox 方案: 团战\r\n1「 SY|GG 」\r\n";
  h->OtherProgramPuts({{kCfText, {'o', 'l', 'd', 0}}});
  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Save), ClipboardAccess::Done);
  ASSERT_EQ(Offer(kPayload), ClipboardAccess::Done);

  ClipboardAccess put = ClipboardAccess::Failed;
  h->OnShoutThread([&] { put = clipboard().PutText(text); });
  ASSERT_EQ(put, ClipboardAccess::Done);
  ASSERT_EQ(OnShoutThread(&platform::TransportClipboard::Restore), ClipboardAccess::Done);

  Bytes expected;
  for (char16_t c : text + u'\0') {
    expected.push_back(static_cast<std::uint8_t>(c & 0xFF));
    expected.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  EXPECT_EQ(Head(h->Read(platform::kCfUnicodeText), expected.size()), expected);
  EXPECT_FALSE(h->MarkedAsTransport());
  platform::ClipboardText read;
  h->OnShoutThread([&] { read = clipboard().ReadText(1000); });
  EXPECT_EQ(read.access, ClipboardAccess::Done);
  EXPECT_EQ(read.text, text);
}

TEST_F(ClipboardContract, ReadingThePlayersTextIsBoundedAndWaitsForNoHeldClipboard) {
  h->OtherProgramPuts({{platform::kCfUnicodeText, {'a', 0, 'b', 0, 'c', 0, 0, 0}}});
  platform::ClipboardText read;
  h->OnShoutThread([&] { read = clipboard().ReadText(3); });
  EXPECT_EQ(read.access, ClipboardAccess::Done);
  EXPECT_EQ(read.text, u"abc");
  h->OnShoutThread([&] { read = clipboard().ReadText(2); });
  EXPECT_EQ(read.access, ClipboardAccess::Failed);

  h->OtherProgramOpensClipboard();
  h->OnShoutThread([&] { read = clipboard().ReadText(3); });
  EXPECT_EQ(read.access, ClipboardAccess::Busy);
  h->OtherProgramClosesClipboard();
}

}  // namespace
}  // namespace bv::contract
