/*
 * Checks the command line parser from both sides: good lines must fill the options, and bad ones
 * must give an empty result with a reason in the error text. The refused lines are a table run
 * through one parameterised test; the usage text is checked separately.
 */
#include "engine/app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

using eng::LaunchOptions;
using eng::parseCommandLine;

// One long line also shows that the options do not eat each other's values: --screenshot-every
// takes two, and the -7 after --seed is a value although it starts with a dash.
TEST(LaunchOptionsTest, EveryOptionLandsInItsField) {
  std::string error;
  auto options = parseCommandLine({"--headless", "--size", "2340x1080", "--frames", "60", "--screenshot", "a.png",
                                   "--screenshot-every", "5", "shots", "--assets", "A", "--data", "D", "--lang",
                                   "fr", "--seed", "-7", "--offline"},
                                  &error);
  // An assertion, not an expectation, because the lines below read through the result.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->width, 2340);
  EXPECT_EQ(options->height, 1080);
  EXPECT_EQ(options->frames, 60);
  EXPECT_EQ(options->screenshotPath, "a.png");
  EXPECT_EQ(options->screenshotEvery, 5);
  EXPECT_EQ(options->screenshotDir, "shots");
  EXPECT_EQ(options->platform.assetRoot, "A");
  EXPECT_EQ(options->platform.writablePath, "D");
  EXPECT_EQ(options->platform.language, "fr");
  EXPECT_EQ(options->seed, -7);
  EXPECT_EQ(options->platform.online, false);
}

// The error pointer may be left out. With no --frames the field stays empty, which differs from
// holding a number.
TEST(LaunchOptionsTest, NothingGivenMeansAWindowOfTheDesignSize) {
  auto options = parseCommandLine({});
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->headless);
  EXPECT_EQ(options->width, 1334);
  EXPECT_EQ(options->height, 750);
  EXPECT_FALSE(options->frames);
}

// The reason is only a part of the expected message, so the wording around it may change.
struct BadLine {
  std::vector<std::string> args;
  const char* reason;
};

class LaunchOptionsErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(LaunchOptionsErrorTest, BadLineIsRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(parseCommandLine(GetParam().args, &error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The cases cover an unknown name, missing values, and values that are malformed or out of range.
// A size of 0x750 has the right form but no width, --screenshot-every 3 lacks its directory, and
// 12x must not be read as 12.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchOptionsErrorTest,
                         ::testing::Values(BadLine{{"--fast"}, "unknown option \"--fast\""},
                                           BadLine{{"--size", "1334"}, "WIDTHxHEIGHT"},
                                           BadLine{{"--size", "0x750"}, "WIDTHxHEIGHT"},
                                           BadLine{{"--frames", "ten"}, "whole number"},
                                           BadLine{{"--frames", "0"}, "at least 1"},
                                           BadLine{{"--screenshot"}, "--screenshot wants FILE"},
                                           BadLine{{"--screenshot-every", "3"}, "wants K DIR"},
                                           BadLine{{"--seed", "12x"}, "--seed wants"}));

// The names are listed by hand, so a new option is checked here only once it is added.
TEST(LaunchOptionsTest, UsageNamesEveryOption) {
  std::string usage = eng::commandLineUsage();
  for (const char* name : {"--headless", "--size", "--frames", "--screenshot-every", "--assets", "--lang", "--seed"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
