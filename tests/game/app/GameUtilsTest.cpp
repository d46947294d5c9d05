/*
 * Splits texts at semicolons and compares the complete list of fields, whose number the publisher
 * file check depends on.
 */
#include "game/app/GameUtils.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
  std::string text;
  std::vector<std::string> fields;
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class GameUtilsSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(GameUtilsSplitTest, KeepsEveryFieldIncludingEmptyOnes) {
  EXPECT_EQ(GameUtils::getInstance()->split(GetParam().text, ';'), GetParam().fields);
}

// Fields always number one more than separators: "a;b;;c" has three and gives four, one of them
// empty. By the same rule the empty text gives one empty field, not an empty list.
INSTANTIATE_TEST_SUITE_P(Texts, GameUtilsSplitTest,
                         ::testing::Values(SplitCase{"A;B;C;D", {"A", "B", "C", "D"}},
                                           SplitCase{"a;b;;c", {"a", "b", "", "c"}},
                                           SplitCase{"plain", {"plain"}},
                                           SplitCase{"", {""}},
                                           SplitCase{"x;", {"x", ""}},
                                           SplitCase{";x", {"", "x"}}));

}  // namespace
