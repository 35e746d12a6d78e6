#pragma once
// Names each instance of a parameterised test after its case's `name` member:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::ValuesIn(kCases), MoxTestCaseName());

#include <gtest/gtest.h>

#include <string>

struct MoxTestCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& iInfo) const {
    return std::string(iInfo.param.name);
  }
};
