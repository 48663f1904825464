// Clipboard behaviour the shout relies on, checked on both desktops.
#include <gtest/gtest.h>

#include "contract/harness.h"
#include "shout/shout.h"
#include "shout/utf8.h"

namespace bv::contract {
namespace {

using platform::Bytes;
using platform::kCfText;
using shout::ClipboardFill;

class ClipboardContract : public ::testing::Test {
 protected:
  std::unique_ptr<Harness> h = MakeHarness();
};

TEST_F(ClipboardContract, FillReplacesEverythingWithTheUtf8PayloadUnderCfText) {
  h->OtherProgramPuts(h->PrivateFormat(), {1, 2, 3});
  Bytes bytes = shout::Utf8Encode(h->desktop().text(), u"喊话 gg");
  ASSERT_EQ(shout::ClipboardSetText(h->desktop(), platform::kNoWindow, bytes), ClipboardFill::Filled);

  Bytes stored = h->Read(kCfText);
  ASSERT_GE(stored.size(), 11u);  // the system may round a block up
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 11),
            (Bytes{0xE5, 0x96, 0x8A, 0xE8, 0xAF, 0x9D, ' ', 'g', 'g', 0, 0}));
  EXPECT_FALSE(h->HasFormat(h->PrivateFormat()));
}

TEST_F(ClipboardContract, ClipboardHeldByAnotherProgramRefusesTheFillAndKeepsItsText) {
  h->OtherProgramPuts(kCfText, {'m', 'i', 'n', 'e', 0});
  h->OtherProgramOpensClipboard();
  Bytes bytes{'x'};
  EXPECT_EQ(shout::ClipboardSetText(h->desktop(), platform::kNoWindow, bytes), ClipboardFill::Busy);
  h->OtherProgramClosesClipboard();

  Bytes stored = h->Read(kCfText);
  ASSERT_GE(stored.size(), 5u);
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 5), (Bytes{'m', 'i', 'n', 'e', 0}));

  Bytes again{'x'};
  EXPECT_EQ(shout::ClipboardSetText(h->desktop(), platform::kNoWindow, again), ClipboardFill::Filled);
}

TEST_F(ClipboardContract, ShoutWithClipboardHeldIsAbandoned) {
  h->OtherProgramOpensClipboard();
  EXPECT_EQ(shout::Shot(h->desktop(), u"a", shout::kAllies), shout::ShotOutcome::Abandoned);
  h->OtherProgramClosesClipboard();
}

}  // namespace
}  // namespace bv::contract
