#include "settings/ini_keys.h"

#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "texts/interface_texts.h"

namespace bv::settings {
namespace {

struct CountCase {
  std::string name;
  std::u16string value;
  int count;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }


class SchemeCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(SchemeCountTest, TakesLeadingDigitsWithinBounds) { EXPECT_EQ(SchemeCount(GetParam().value), GetParam().count); }

INSTANTIATE_TEST_SUITE_P(Cases, SchemeCountTest,
                         ::testing::Values(CountCase{"Plain", u"5", 5}, CountCase{"LeadingZero", u"03", 3},
                                           CountCase{"Zero", u"0", 0}, CountCase{"Negative", u"-2", 0},
                                           CountCase{"Letters", u"abc", 0}, CountCase{"Empty", u"", 0},
                                           CountCase{"DigitsThenText", u"7x", 7},
                                           CountCase{"Decimal", u"3.9", 3}, CountCase{"Limit", u"1000", 1000},
                                           CountCase{"AboveLimit", u"1001", 1000},
                                           CountCase{"Huge", u"99999999999999999999999", 1000}),
                         bv::test::CaseName{});

TEST(IniKeysTest, NamesCarryPlainDecimalNumbers) {
  EXPECT_EQ(SchemeNameKey(1), u"xm1");
  EXPECT_EQ(DefaultSchemeName(12), std::u16string(texts::kDefaultSchemeNameLead) + u"12");
  EXPECT_EQ(SchemeSection(0), u"HH0");
  EXPECT_EQ(SlotTextKey(8), u"N8");
  EXPECT_EQ(Decimal(-40), u"-40");
}

}  // namespace
}  // namespace bv::settings
