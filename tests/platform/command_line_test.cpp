// One argument on a Windows command line reads back unchanged.
#include <gtest/gtest.h>

#include "case_name.h"
#include "platform/portable/command_line.h"

namespace bv::platform {
namespace {

struct QuoteCase {
  std::string name;
  std::u16string argument, written;
};

class QuoteArgumentTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteArgumentTest, WritesWhatStartUpCodeReadsBack) {
  EXPECT_EQ(QuoteArgument(GetParam().argument), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, QuoteArgumentTest,
    ::testing::Values(QuoteCase{"PlainAddressAsItIs", u"https://a.example/x?y=1&z=2", u"https://a.example/x?y=1&z=2"},
                      QuoteCase{"EmptyStaysAnArgument", u"", u"\"\""},
                      QuoteCase{"BlanksQuoted", u"a b", u"\"a b\""},
                      QuoteCase{"QuoteEscaped", u"say \"hi\"", u"\"say \\\"hi\\\"\""},
                      QuoteCase{"BackslashesBeforeAQuoteDoubled", u"a\\\"b", u"\"a\\\\\\\"b\""},
                      QuoteCase{"TrailingBackslashesDoubledBeforeTheClosingQuote", u"C:\\a b\\",
                                u"\"C:\\a b\\\\\""},
                      QuoteCase{"InnerBackslashesKept", u"C:\\a b\\c", u"\"C:\\a b\\c\""}),
    bv::test::CaseName());

}  // namespace
}  // namespace bv::platform
