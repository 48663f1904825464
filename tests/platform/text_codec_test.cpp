#include <gtest/gtest.h>

#include <string>

#include "platform/posix/iconv_text_codec.h"

namespace bv::platform {
namespace {

std::string ToBytes(TextCodec& codec, unsigned cp, std::u16string_view text, std::size_t room = 64) {
  std::string out(room, '\0');
  std::size_t n = codec.WideToMultiByte(cp, text, reinterpret_cast<std::uint8_t*>(out.data()), out.size());
  out.resize(n);
  return out;
}

TEST(IconvTextCodecTest, GbkRoundTripsChineseAndMarksMissingCharacters) {
  IconvTextCodec codec;
  std::string gbk = ToBytes(codec, kCodePageGbk, u"喊话A");
  EXPECT_EQ(gbk, "\xBA\xB0\xBB\xB0" "A");
  EXPECT_EQ(codec.MultiByteToWide(kCodePageGbk, reinterpret_cast<const std::uint8_t*>(gbk.data()), gbk.size()),
            u"喊话A");
  EXPECT_EQ(ToBytes(codec, kCodePageGbk, u"a\U0001F600b"), "a?b");
}

TEST(IconvTextCodecTest, TooSmallBufferGivesZeroLikeTheSystem) {
  IconvTextCodec codec;
  EXPECT_EQ(ToBytes(codec, kCodePageUtf8, u"喊", 2), "");
  EXPECT_EQ(ToBytes(codec, kCodePageUtf8, u"喊", 3), "\xE5\x96\x8A");
}

TEST(IconvTextCodecTest, InvalidUtf8BecomesReplacementCharacters) {
  IconvTextCodec codec;
  const std::uint8_t bad[] = {'a', 0xC3, 0x28, 0xED, 0xA0, 0x80};
  std::u16string text = codec.MultiByteToWide(kCodePageUtf8, bad, sizeof bad);
  EXPECT_EQ(text.substr(0, 2), u"a\uFFFD");
  EXPECT_EQ(text.find(u'('), 2u);
}

}  // namespace
}  // namespace bv::platform
