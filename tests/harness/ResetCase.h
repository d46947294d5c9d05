#pragma once
// Tables of process-wide state for reset tests: each row dirties one part
// and says whether it is clean. expectResetCleans checks that the row
// really dirties its part and that `reset` cleans it.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace harness {

struct ResetCase {
  const char* name;
  std::function<void()> dirty;
  std::function<bool()> isClean;
};

inline void expectResetCleans(const ResetCase& row, const std::function<void()>& reset) {
  row.dirty();
  ASSERT_FALSE(row.isClean()) << row.name << " was not dirtied";
  reset();
  EXPECT_TRUE(row.isClean()) << row.name << " was not reset";
}

// A test name from a row's name: letters and digits, the rest '_'.
inline std::string testNameOf(const char* name) {
  std::string text = name;
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

}  // namespace harness
