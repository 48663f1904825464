// Cutting a text to a fixed field of the system's, as the tray's tip is.
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "platform/portable/utf16.h"
#include "platform/tray.h"

namespace bv::platform {
namespace {

struct CutCase {
  std::string name;
  std::u16string text, kept;
};

class CutToTheTipsField : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutToTheTipsField, KeepsWholeCharacters) {
  EXPECT_EQ(CutToUnits(GetParam().text, kTrayTipUnits), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Tips, CutToTheTipsField,
    ::testing::Values(CutCase{"Short", u"短的 tip", u"短的 tip"},
                      CutCase{"Full", std::u16string(127, u'提'), std::u16string(127, u'提')},
                      CutCase{"CutToTheField", std::u16string(200, u'a'), std::u16string(127, u'a')},
                      CutCase{"KeepsSurrogatePairsWhole", std::u16string(126, u'a') + u"\U0001F600",
                              std::u16string(126, u'a')},
                      CutCase{"APairThatFitsStays", std::u16string(125, u'a') + u"\U0001F600b",
                              std::u16string(125, u'a') + u"\U0001F600"}),
    bv::test::CaseName());

}  // namespace
}  // namespace bv::platform
