#pragma once
// The layout check as a test states it: the house rules hold in the state
// named, and each of `names` is a touch target that was checked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/LayoutCheck.h"

namespace harness {

inline void expectLayout(const std::string& state, const std::vector<std::string>& names) {
  const harness::LayoutReport report = harness::checkLayout();
  EXPECT_TRUE(report.ok()) << state << ":\n" << report.describe();
  for (const std::string& name : names) EXPECT_TRUE(report.isChecked(name)) << state << ": " << name;
}

}  // namespace harness
