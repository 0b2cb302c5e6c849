#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Scuffleton {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a script step failed, a wait timed out, a file was not written
constexpr int kExitUsage = 2;   // bad options, or a script, events or prefs path unusable

// What the command line asks of a run. Paths are used exactly as given.
struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;      // stop after this much game time
    std::optional<std::uint64_t> seed;  // none: from the clock
    std::string prefsPath;              // empty: the per-user data folder's prefs.json
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Screen pixels the platform keeps at the left, top, right and bottom edges (a notch).
    std::array<int, 4> safeArea{};
    std::string scriptPath;      // empty: no script
    std::string eventsPath;      // empty: no event log; "-": standard output
    std::string screenshotPath;  // empty: none; else the last frame as PNG
    bool listObjects = false;    // print the object tree at the end of the run
    std::string adsPath;         // empty: the ad networks' default behaviour
};

// Screen sizes outside this range are refused: too small to lay anything out, or larger than
// any screen and than the software renderer should be asked to allocate.
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 8192;
// --seconds: at most a day of game time.
constexpr double kMaxRunSeconds = 86400.0;

// Parses "WxH" into a screen size within the limits, or explains what is wrong.
bool ParseScreenSize(const std::string& text, int* width, int* height, std::string* error);

// Parses "L,T,R,B" insets of a screen of that size, leaving at least kMinScreenSide pixels
// each way, or explains what is wrong.
bool ParseSafeArea(const std::string& text, int width, int height, std::array<int, 4>* insets,
                   std::string* error);

// Parses a seed: digits only, 0 to 18446744073709551615 (the library would take "-1" as the
// largest seed).
bool ParseSeed(const std::string& text, std::uint64_t* seed);
// What a refused --seed says.
constexpr const char* kBadSeedMessage =
    "--seed: must be a whole number from 0 to 18446744073709551615";

// Runs `app` on the command line, for the game and its subcommands alike. Returns nothing when
// the run should go on, or the exit code (0 after --help, kExitUsage after a bad option) once
// the help has been written to out, or one line "<app name>: <why> (see --help)" to err.
std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv,
                                  std::ostream& out, std::ostream& err);

// Parses the command line. Returns nothing when the run should go on, or the exit code to end
// with (0 after --help, 2 after a bad option) once the message has been written to out or err.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions* options,
                                    std::ostream& out, std::ostream& err);

}  // namespace Scuffleton
