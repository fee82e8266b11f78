#pragma once

#include <gtest/gtest.h>

#include <string>

namespace talvor::testing {

// Names the cases of a table by their place in it, so that test names stay short and stable.
struct CaseNumber {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return "case" + std::to_string(info.index);
  }
};

}  // namespace talvor::testing
