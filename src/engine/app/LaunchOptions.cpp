/*
 * Turns command line words into a LaunchOptions value, driven by one table. Each row holds an
 * option's name, its number of values, its help text and the function that stores it, and the
 * parser and the usage text both read these rows. Parsing fills a fresh object and does not touch
 * the shared options; the caller passes the result to setLaunchOptions to make it visible through
 * launchOptions().
 */
#include "engine/app/LaunchOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>

namespace eng {

namespace {

using Apply = std::function<bool(LaunchOptions&, const std::vector<std::string>& values, std::string& error)>;

// One option. An apply that returns false must also write its error text, because parseCommandLine
// recognises a failure by the message, not by the return value.
struct OptionRow {
  const char* name;
  const char* valueNames;  // shown in the help; empty for a flag
  // The apply function indexes its values without a check, so this count must cover every index it
  // reads.
  int valueCount;
  const char* help;
  Apply apply;
};

// Accepts a decimal number within low and high, both included, and leaves out unchanged on
// failure. The whole text must be used up, so "12px" fails, while strtol itself allows leading
// spaces and a sign.
bool parseInt(const std::string& text, long low, long high, long& out) {
  if (text.empty()) return false;
  // strtol sets errno on overflow but does not clear it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

// Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not a number. Neither output is written unless both halves are valid.
bool parseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  // 16384 is beyond any screen and within what GL drivers take.
  if (!parseInt(text.substr(0, x), 16, 16384, w) || !parseInt(text.substr(x + 1), 16, 16384, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Built on first use and kept for the whole run. The order of the rows is the order in the help.
const std::vector<OptionRow>& optionTable() {
  static const std::vector<OptionRow> table = {
      {"--headless", "", 0, "no window and no audio device; frames on the fixed-step clock",
       [](LaunchOptions& o, const auto&, std::string&) { return o.headless = true; }},
      {"--size", "WxH", 1, "window or headless screen size in pixels (default 1334x750)",
       [](LaunchOptions& o, const auto& v, std::string& error) {
         if (parseSize(v[0], o.width, o.height)) return true;
         error = "--size wants WIDTHxHEIGHT between 16 and 16384, got \"" + v[0] + "\"";
         return false;
       }},
      {"--frames", "N", 1, "run N frames, then quit",
       [](LaunchOptions& o, const auto& v, std::string& error) {
         long n = 0;
         if (!parseInt(v[0], 1, INT_MAX, n)) {
           error = "--frames wants a whole number of at least 1, got \"" + v[0] + "\"";
           return false;
         }
         o.frames = static_cast<int>(n);
         return true;
       }},
      {"--screenshot", "FILE", 1, "write the last frame as a PNG",
       [](LaunchOptions& o, const auto& v, std::string&) {
         o.screenshotPath = v[0];
         return true;
       }},
      {"--screenshot-every", "K DIR", 2, "write every K-th frame as DIR/frame_NNNNN.png",
       [](LaunchOptions& o, const auto& v, std::string& error) {
         long k = 0;
         if (!parseInt(v[0], 1, INT_MAX, k)) {
           error = "--screenshot-every wants a whole number of at least 1, got \"" + v[0] + "\"";
           return false;
         }
         o.screenshotEvery = static_cast<int>(k);
         // Both fields are set only after the number has passed.
         o.screenshotDir = v[1];
         return true;
       }},
      {"--assets", "DIR", 1, "the asset root",
       [](LaunchOptions& o, const auto& v, std::string&) {
         o.platform.assetRoot = v[0];
         return true;
       }},
      {"--data", "DIR", 1, "where the game keeps its settings and downloads",
       [](LaunchOptions& o, const auto& v, std::string&) {
         o.platform.writablePath = v[0];
         return true;
       }},
      {"--deployment", "FILE", 1, "deployment settings (default: deployment.json in the asset root)",
       [](LaunchOptions& o, const auto& v, std::string&) {
         o.platform.deploymentFile = v[0];
         return true;
       }},
      {"--lang", "CODE", 1, "the device language, e.g. en, fr, zh",
       [](LaunchOptions& o, const auto& v, std::string&) {
         o.platform.language = v[0];
         return true;
       }},
      {"--online", "", 0, "report the network as reachable",
       [](LaunchOptions& o, const auto&, std::string&) {
         // Shares its field with --offline, so the later of the two on the command line wins.
         o.platform.online = true;
         return true;
       }},
      {"--offline", "", 0, "no connection at all: the network reports unreachable and neither remote file is asked for",
       [](LaunchOptions& o, const auto&, std::string&) {
         o.platform.online = false;
         return true;
       }},
      {"--document", "FILE", 1, "show only this scene document (a .csb path in the asset root), not the game",
       [](LaunchOptions& o, const auto& v, std::string&) {
         o.documentPath = v[0];
         return true;
       }},
      {"--seed", "N", 1, "stop the seed clock at N: every scene seeds the random generator with N",
       [](LaunchOptions& o, const auto& v, std::string& error) {
         long n = 0;
         // The bounds are the full range of long, so only the errno test in parseInt turns away
         // larger numbers.
         if (!parseInt(v[0], LONG_MIN, LONG_MAX, n)) {
           error = "--seed wants a whole number, got \"" + v[0] + "\"";
           return false;
         }
         o.seed = n;
         return true;
       }},
      {"--vehicle", "NAME", 1, "start at this vehicle's puzzle (Bus, AirPlane, Motocycle, ...)",
       [](LaunchOptions& o, const auto& v, std::string&) {
         o.vehicle = v[0];
         return true;
       }},
      {"--autoplay", "", 0, "a scripted child builds the puzzle and presses next on the end layer",
       [](LaunchOptions& o, const auto&, std::string&) { return o.autoplay = true; }},
      {"--soak", "N", 1,
       "a scripted child plays N games in a row (next on every end layer; a game that is not built yet is "
       "passed through its end layer), then the run ends; one line of figures per game",
       [](LaunchOptions& o, const auto& v, std::string& error) {
         long n = 0;
         // The upper limit fits in an int, which the cast below relies on.
         if (!parseInt(v[0], 1, 1000000000L, n)) {
           error = "--soak wants a number of games of at least 1, got \"" + v[0] + "\"";
           return false;
         }
         o.soakGames = static_cast<int>(n);
         // A soak needs no separate --autoplay.
         o.autoplay = true;
         return true;
       }},
      {"--help", "", 0, "this text",
       [](LaunchOptions& o, const auto&, std::string&) { return o.showHelp = true; }},
  };
  return table;
}

// One object for the whole program. Setting new options assigns into it, so a reference from
// launchOptions() stays valid and shows the new values. There is no lock.
LaunchOptions& current() {
  static LaunchOptions options;
  return options;
}

}  // namespace

// Expects the words without the program name, since the first one is already looked up as an
// option. It stops at the first problem and returns nothing; error may be null. No words at all
// give the defaults, and a repeated option is applied again over the earlier one.
std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& args, std::string* error) {
  LaunchOptions options;
  std::string problem;
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionRow* row = nullptr;
    for (const OptionRow& candidate : optionTable())
      if (args[i] == candidate.name) row = &candidate;
    if (!row) {
      problem = "unknown option \"" + args[i] + "\" (see --help)";
      break;
    }
    size_t count = static_cast<size_t>(row->valueCount);
    // The last value sits at i + count, which must be a valid index: "--frames" alone gives 0 + 1
    // >= 1 and is refused, with "5" after it 1 >= 2 is false.
    if (i + count >= args.size() && count > 0) {
      problem = std::string(row->name) + " wants " + row->valueNames;
      break;
    }
    // The following words are taken as values whatever they look like, even if they begin with
    // dashes.
    std::vector<std::string> values(args.begin() + static_cast<long>(i + 1),
                                    args.begin() + static_cast<long>(i + 1 + count));
    if (!row->apply(options, values, problem)) break;
    // Skips the values just used; the loop's own step then moves past the option name.
    i += count;
  }
  if (!problem.empty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return options;
}

std::string commandLineUsage() {
  std::string text = "usage: tinygarage [options]\n";
  for (const OptionRow& row : optionTable()) {
    std::string left = std::string("  ") + row.name + (row.valueNames[0] ? std::string(" ") + row.valueNames : "");
    // Pads the left column so the help texts line up: "--frames N" with its indent has 12
    // characters and gets 16 spaces. A longer entry is not cut.
    if (left.size() < 28) left.resize(28, ' ');
    text += left + " " + row.help + "\n";
  }
  return text;
}

const LaunchOptions& launchOptions() { return current(); }

void setLaunchOptions(const LaunchOptions& options) { current() = options; }

}  // namespace eng
