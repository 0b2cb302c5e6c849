/*
 * Turns the command line into an AppOptions, or into an exit code and a message on the given
 * streams. ParseCommandLine registers the options with CLI11 and lets ParseArguments run it, then
 * makes the checks that are left: ranges, seed, screen size, insets, empty file names and two
 * writers on standard output. It fills a local AppOptions and assigns the caller's only after the
 * last check, so a refused command line leaves that one as it was. The balance subcommand uses
 * ParseArguments and ParseSeed too.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>

namespace Scuffleton {

namespace {

// A whole number of at most `maxDigits` digits and nothing else.
bool Digits(std::string_view text, size_t maxDigits, std::uint64_t* value) {
    // An empty piece fails here, so "x1920" or "0,,0,60" needs no check of its own.
    if (text.empty() || text.size() > maxDigits) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Twenty digits can be too many for 64 bits: 18446744073709551615 converts, while
    // 18446744073709551616 reports out of range and leaves *value unchanged.
    return std::from_chars(text.data(), text.data() + text.size(), *value).ec == std::errc();
}

}  // namespace

bool ParseSeed(const std::string& text, std::uint64_t* seed) {
    // Leading zeros count towards the 20 digits, so 21 characters are refused even when the number
    // is small.
    return Digits(text, 20, seed);
}

std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv,
                                  std::ostream& out, std::ostream& err) {
    try {
        // CLI11 throws for a help request as well as for a mistake; the exit code inside the
        // exception separates the two.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and its kind print what was asked for and end well.
        if (e.get_exit_code() == 0) {
            app.exit(e, out, err);
            return kExitOk;
        }
        // One line with the program's name, as every other refusal.
        err << app.get_name() << ": " << e.what() << " (see --help)\n";
        return kExitUsage;
    }
    // Only the empty optional means go on. kExitOk is 0, but an optional holding it still tests
    // true, so callers stop after help as well.
    return std::nullopt;
}

bool ParseScreenSize(const std::string& text, int* width, int* height, std::string* error) {
    size_t x = text.find_first_of("xX");
    std::uint64_t w = 0, h = 0;
    // The test for npos has to come first. npos + 1 wraps to 0, so without it "1080" would be read
    // whole as the width and again as the height.
    if (x == std::string::npos || !Digits(std::string_view(text).substr(0, x), 6, &w) ||
        !Digits(std::string_view(text).substr(x + 1), 6, &h)) {
        *error = "--screen: expected WIDTHxHEIGHT in pixels, e.g. 1080x1920, not \"" + text + "\"";
        return false;
    }
    // Six digits let a side such as 999999 get this far, so it is refused with the range and not
    // as bad syntax. The limits are copied to the unsigned type of w and h to compare like with
    // like.
    const std::uint64_t low = kMinScreenSide, high = kMaxScreenSide;
    if (w < low || h < low || w > high || h > high) {
        *error = "--screen: each side must be " + std::to_string(kMinScreenSide) + " to " +
                 std::to_string(kMaxScreenSide) + " pixels, not " + text;
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool ParseSafeArea(const std::string& text, int width, int height, std::array<int, 4>* insets,
                   std::string* error) {
    std::array<int, 4> out{};
    std::string_view rest = text;
    for (size_t i = 0; i < out.size(); ++i) {
        // The last piece is not searched for a comma but runs to the end. A fifth number therefore
        // stays inside it and fails Digits: 0,90,0,60,5 ends in "60,5".
        size_t comma = i + 1 < out.size() ? rest.find(',') : std::string_view::npos;
        std::uint64_t v = 0;
        if ((i + 1 < out.size() && comma == std::string_view::npos) ||
            !Digits(rest.substr(0, comma), 5, &v)) {
            *error = "--safe-area: expected LEFT,TOP,RIGHT,BOTTOM in pixels, e.g. 0,90,0,60, not \"" +
                     text + "\"";
            return false;
        }
        out[i] = static_cast<int>(v);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    // Left and right narrow the width, top and bottom the height. On 1080x1920, 0,90,0,60 leaves
    // 1080 by 1770, while 600,0,420,0 leaves 60 across and is refused.
    if (width - out[0] - out[2] < kMinScreenSide || height - out[1] - out[3] < kMinScreenSide) {
        *error = "--safe-area: " + text + " leaves less than " + std::to_string(kMinScreenSide) +
                 " pixels of the screen each way";
        return false;
    }
    *insets = out;
    return true;
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions* options,
                                    std::ostream& out, std::ostream& err) {
    CLI::App app{"Scuffleton: a party game of eight arena mini-games for one to four people.",
                 "scuffleton"};
    app.footer(
        "Keys in the window:\n"
        "  seat 1 W A S D, seat 2 arrow keys, seat 3 I J K L, seat 4 keypad 8 4 5 6: move that\n"
        "      seat's character; outside a match they move the focus between the buttons, and\n"
        "      on the seat panel a seat's own left and right change that seat\n"
        "  Enter or Space: press the focused button\n"
        "  Esc: pause or resume a match, back out of a panel, the seat panel or a result\n"
        "  F11: full screen\n"
        "  Game controllers take the next free seat: stick or d-pad move, A presses, B backs\n"
        "      out, Start pauses. The mouse and touch work the on-screen joysticks and buttons.\n"
        "  SCUFFLETON_AUDIO_LOG=1 shows the audio libraries' own messages.\n"
        "\n"
        "Tools: scuffleton sim ... plays bots' matches and prints figures (sim --help);\n"
        "       scuffleton monkey ... sends random input and checks invariants (monkey --help).");
    AppOptions o;
    // The seed, size and insets are taken as text so that the parsers above see them unconverted.
    // The seconds go through a plain double because o.seconds must stay empty when the option is
    // absent.
    double seconds = 0;
    std::string seed;
    std::string screen;
    std::string safeArea;
    app.add_flag("--headless", o.headless, "Run without a window or audio device, 1/60 s frames");
    auto* secondsOpt =
        app.add_option("--seconds", seconds, "Stop after S seconds of game time")->type_name("S");
    auto* seedOpt =
        app.add_option("--seed", seed, "Seed of the random numbers (default: the clock)")
            ->type_name("N");
    app.add_option("--prefs", o.prefsPath,
                   "Preferences file (default: prefs.json in the per-user data folder)")
        ->type_name("FILE");
    app.add_option("--screen", screen, "Screen size in pixels (default 1080x1920)")
        ->type_name("WxH");
    app.add_option("--safe-area", safeArea,
                   "Screen pixels kept free at the left, top, right and bottom (a notch)")
        ->type_name("L,T,R,B");
    app.add_option("--script", o.scriptPath, "JSON script of timed steps to play")
        ->type_name("FILE");
    app.add_option("--events", o.eventsPath, "Write the event log as JSON Lines (- for stdout)")
        ->type_name("FILE|-");
    app.add_option("--screenshot", o.screenshotPath, "Save the last frame of the run as PNG")
        ->type_name("FILE");
    app.add_option("--ads", o.adsPath,
                   "JSON file of how the simulated ad networks behave (latency, outcome)")
        ->type_name("FILE");
    app.add_flag("--list-objects", o.listObjects,
                 "At the end of the run, print the scene's objects and which ones a script "
                 "can click");

    if (auto exit = ParseArguments(app, argc, argv, out, err)) return exit;

    auto refuse = [&](const std::string& message) {
        err << "scuffleton: " << message << "\n";
        return std::optional<int>(kExitUsage);
    };
    // The count tells an absent option from a given 0, which is refused and not taken as no limit.
    if (secondsOpt->count() > 0) {
        // NaN fails both comparisons, so isfinite has to catch it. Exactly kMaxRunSeconds is
        // accepted.
        if (!std::isfinite(seconds) || seconds <= 0 || seconds > kMaxRunSeconds)
            return refuse("--seconds: must be more than 0 and at most " +
                          std::to_string(int(kMaxRunSeconds)) + " seconds");
        o.seconds = seconds;
    }
    if (seedOpt->count() > 0) {
        std::uint64_t value = 0;
        if (!ParseSeed(seed, &value)) return refuse(kBadSeedMessage);
        o.seed = value;
    }
    if (!screen.empty()) {
        std::string message;
        if (!ParseScreenSize(screen, &o.screenWidth, &o.screenHeight, &message))
            return refuse(message);
    }
    // Must follow the --screen step, since the insets are measured against the chosen size, in
    // whatever order the two options were typed.
    if (app.count("--safe-area") > 0) {
        std::string message;
        if (!ParseSafeArea(safeArea, o.screenWidth, o.screenHeight, &o.safeArea, &message))
            return refuse(message);
    }
    // An empty path in AppOptions means the option was not given, so an empty name has to be
    // refused here: an empty --events would otherwise run without a log and say nothing.
    for (auto [name, value] :
         {std::pair{"--prefs", &o.prefsPath}, std::pair{"--script", &o.scriptPath},
          std::pair{"--events", &o.eventsPath}, std::pair{"--screenshot", &o.screenshotPath},
          std::pair{"--ads", &o.adsPath}}) {
        if (app.count(name) > 0 && value->empty())
            return refuse(std::string(name) + ": needs a file name");
    }
    // The event log is one JSON value per line, and an object list mixed into it would break
    // whoever parses it.
    if (o.listObjects && o.eventsPath == "-")
        return refuse("--list-objects and --events - would both write to standard output");
    *options = std::move(o);
    return std::nullopt;
}

}  // namespace Scuffleton
