#include <gtest/gtest.h>

#include "platform/posix/iconv_text_codec.h"
#include "shout/chat_payload.h"

namespace bv::shout {
namespace {

struct EncodeCase {
  std::u16string text;
  Bytes expected;
};

class Utf8EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Utf8EncodeTest, GivesTheUtf8BytesWithoutTerminator) {
  platform::IconvTextCodec codec;
  EXPECT_EQ(Utf8Encode(codec, GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8EncodeTest,
    ::testing::Values(EncodeCase{u"", {}},
                      EncodeCase{u"SY|", {0x53, 0x59, 0x7C}},
                      EncodeCase{u"喊话", {0xE5, 0x96, 0x8A, 0xE8, 0xAF, 0x9D}},
                      EncodeCase{u"\U00020000", {0xF0, 0xA0, 0x80, 0x80}},
                      EncodeCase{std::u16string(1, char16_t(0xD800)), {0xEF, 0xBF, 0xBD}}));

TEST(ChatPayloadTest, IsTheUtf8AndTwoZeroBytes) {
  platform::IconvTextCodec codec;
  EXPECT_EQ(ChatPayload(codec, u"喊话"), (Bytes{0xE5, 0x96, 0x8A, 0xE8, 0xAF, 0x9D, 0, 0}));
}

}  // namespace
}  // namespace bv::shout
