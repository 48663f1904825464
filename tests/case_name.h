#pragma once
#include <gtest/gtest.h>

#include <string>

namespace bv::test {

// Names parameterised cases after the `name` field of their table row.
struct CaseName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

}  // namespace bv::test
