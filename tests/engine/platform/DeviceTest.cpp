/*
 * Checks which language code the device reports and which links it agrees to open. The language
 * tests replace the locale variables for the length of one case and restore them afterwards. The
 * link tests install an opener that only records addresses, so nothing is really launched, and
 * supply settings that turn store links into web pages. Opener, settings and language override are
 * all shared by the process, so each has to be cleared when a test is done.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"

namespace {

using eng::Device;

// Sets the locale variables of one case and restores them afterwards.
class LocaleEnvironment {
 public:
  // Every listed variable is either set from the case or removed, so the locale of the machine
  // running the tests cannot leak in.
  explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
    for (const char* name : kNames) {
      const char* old = std::getenv(name);
      // Copied into a string before the change, as the pointer from getenv may no longer be valid
      // after setenv or unsetenv.
      if (old) _saved[name] = old;
      auto it = values.find(name);
      if (it == values.end()) {
        ::unsetenv(name);
      } else {
        ::setenv(name, it->second.c_str(), 1);
      }
    }
  }
  ~LocaleEnvironment() {
    for (const char* name : kNames) {
      // A variable that was absent before is removed again and not set to an empty text, which
      // programs can tell apart.
      auto it = _saved.find(name);
      if (it == _saved.end()) {
        ::unsetenv(name);
      } else {
        ::setenv(name, it->second.c_str(), 1);
      }
    }
  }

 private:
  // Only these names are saved and applied; a case that uses another variable must add it here or
  // it has no effect.
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::string> _saved;
};

struct LocaleCase {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* expected;
};

class DeviceLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DeviceLanguageTest, ReadsTheTwoLetterCodeFromTheEnvironment) {
  LocaleEnvironment environment(GetParam().environment);
  EXPECT_EQ(Device::getLanguageCode(), GetParam().expected);
}

// LANGUAGE wins over LC_ALL, and LC_ALL over LANG; from a list such as pt_BR:en the first entry
// counts. The C locale is passed over in favour of the next variable, and en is the answer when
// nothing usable is left.
INSTANTIATE_TEST_SUITE_P(
    Locales, DeviceLanguageTest,
    ::testing::Values(LocaleCase{"Lang", {{"LANG", "fr_FR.UTF-8"}}, "fr"},
                      LocaleCase{"LcAllBeatsLang", {{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, "de"},
                      LocaleCase{"LanguageListFirstEntry", {{"LANGUAGE", "pt_BR:en"}, {"LC_ALL", "de_DE"}}, "pt"},
                      LocaleCase{"UpperCaseAndModifier", {{"LANG", "RU_ru@euro"}}, "ru"},
                      LocaleCase{"PosixLocaleSkipped", {{"LC_ALL", "C.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
                      LocaleCase{"OnlyC", {{"LANG", "C"}}, "en"},
                      LocaleCase{"Nothing", {}, "en"},
                      LocaleCase{"Garbage", {{"LANG", "1234"}}, "en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceTest, OverrideWinsAndBadOverridesAreIgnored) {
  LocaleEnvironment environment(std::map<std::string, std::string>{{"LANG", "fr_FR.UTF-8"}});
  Device::setLanguageOverride("vi");
  EXPECT_EQ(Device::getLanguageCode(), "vi");
  eng::LogCapture log;
  Device::setLanguageOverride("vi; rm -rf /");
  EXPECT_EQ(log.count("ignoring language override"), 1);
  // A refused override leaves the earlier one in force instead of falling back to the environment.
  EXPECT_EQ(Device::getLanguageCode(), "vi");
  // Lifts the override, so the environment's language shows again and later tests start without
  // one.
  Device::setLanguageOverride("");
  EXPECT_EQ(Device::getLanguageCode(), "fr");
}

class DeviceOpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::DeploymentSettings settings;
    settings.storeDetailsWebPrefix = "https://store.example/details?id=";
    settings.storeSearchWebPrefix = "https://store.example/search?q=";
    eng::DeploymentSettings::setCurrent(settings);
    // The opener holds a pointer to this fixture object, so it must be taken out in TearDown
    // before the object is gone.
    Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Device::setUrlOpener(nullptr);
    eng::DeploymentSettings::setCurrent({});
  }
  std::vector<std::string> opened;
};

struct UrlCase {
  const char* name;
  std::string url;
  const char* opens;  // nullptr: refused
};

// Combines the recording opener and its settings with one link per case.
class DeviceOpenUrlCasesTest : public DeviceOpenUrlTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(DeviceOpenUrlCasesTest, OpensWebAndStoreLinksOnlyAndRefusesTheRestWithALogLine) {
  eng::LogCapture log;
  bool ok = Device::openURL(GetParam().url);
  if (GetParam().opens) {
    EXPECT_TRUE(ok);
    // Comparing the whole list also catches a link opened twice.
    EXPECT_EQ(opened, std::vector<std::string>{GetParam().opens});
    EXPECT_EQ(log.count("refused"), 0);
  } else {
    EXPECT_FALSE(ok);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.count("refused"), 1);
  }
}

// Store links are rebuilt from the one parameter that matters, so reviewId and x are dropped. The
// value is decoded and encoded again: a%26b comes out unchanged, not as a%2526b, and its ampersand
// cannot start a new parameter. Blanks are encoded in a store search but refused in a web address.
INSTANTIATE_TEST_SUITE_P(
    Urls, DeviceOpenUrlCasesTest,
    ::testing::Values(
        UrlCase{"Https", "https://www.example.org/page", "https://www.example.org/page"},
        UrlCase{"StoreDetailsWithReview", "market://details?id=org.example.bus&reviewId=0",
                "https://store.example/details?id=org.example.bus"},
        UrlCase{"StoreSearchWithSpaces", "market://search?q=pub:Tiny Garage",
                "https://store.example/search?q=pub%3ATiny%20Garage"},
        UrlCase{"StoreQueryCannotAddParameters", "market://search?q=a%26b&x=1",
                "https://store.example/search?q=a%26b"},
        UrlCase{"StoreLinkWithoutId", "market://details?reviewId=0", nullptr},
        UrlCase{"OtherStorePath", "market://launch?id=x", nullptr},
        UrlCase{"FileScheme", "file:///etc/passwd", nullptr},
        UrlCase{"Javascript", "javascript:alert(1)", nullptr},
        UrlCase{"ShellText", "$(reboot)", nullptr},
        UrlCase{"OptionLike", "--help", nullptr},
        UrlCase{"SpaceInWebUrl", "https://example.org/a b", nullptr},
        UrlCase{"NewlineInStoreLink", "market://search?q=a\nb", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceOpenUrlTest, StoreLinksNeedTheDeploymentsWebPages) {
  // Replaces the settings from SetUp with defaults that have no web page for the store, so the
  // link has nowhere to go.
  eng::DeploymentSettings::setCurrent({});
  eng::LogCapture log;
  EXPECT_FALSE(Device::openURL("market://details?id=org.example.bus"));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.count("refused"), 1);
}

// The page a store link becomes is checked like any link, so settings
// made in code (not read from a file) cannot open another scheme either.
TEST_F(DeviceOpenUrlTest, StorePageOfAnotherSchemeIsRefused) {
  eng::DeploymentSettings settings;
  settings.storeDetailsWebPrefix = "file:///tmp/";
  eng::DeploymentSettings::setCurrent(settings);
  eng::LogCapture log;
  EXPECT_FALSE(Device::openURL("market://details?id=org.example.bus"));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.count("refused"), 1);
}

TEST_F(DeviceOpenUrlTest, NothingOpensWhereNothingLeavesTheDevice) {
  // Starts from a copy of the current settings, so the switch is the only difference from the
  // cases above, where the same address opens.
  eng::DeploymentSettings settings = *eng::DeploymentSettings::current();
  settings.nothingLeavesTheDevice = true;
  eng::DeploymentSettings::setCurrent(settings);
  EXPECT_FALSE(Device::openURL("https://www.example.org/page"));
  EXPECT_TRUE(opened.empty());
}

}  // namespace
