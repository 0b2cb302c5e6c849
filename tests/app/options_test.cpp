/*
 * Feeds command lines to ParseCommandLine and checks the options, the exit status and the text
 * that come back. Parse adds the program's name, collects everything in a Parsed, and each test
 * looks at one outcome: options to run with, a refusal with status 2, or help with status 0.
 * Nothing here starts the game.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/app_options.h"

using Scuffleton::AppOptions;

namespace {

struct Parsed {
    // Empty when the program should go on and run; otherwise the status to end with.
    std::optional<int> exit;
    AppOptions options;
    std::string out, err;
};

// Puts the program's name first, as in a real argument list, so the tests list just what a user
// would type. Both streams are caught as strings.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "scuffleton");
    Parsed p;
    std::ostringstream out, err;
    p.exit = Scuffleton::ParseCommandLine(static_cast<int>(args.size()), args.data(), &p.options,
                                          out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

}  // namespace

TEST(CommandLine, EveryOptionIsRead) {
    auto p = Parse({"--headless", "--seconds", "12.5", "--seed", "18446744073709551615", "--prefs",
                    "my prefs.json", "--screen", "720x1280", "--script", "s.json", "--events", "-",
                    "--screenshot", "$HOME/last.png", "--safe-area", "0,90,0,60"});
    ASSERT_FALSE(p.exit) << p.err;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.seconds, 12.5);
    // The largest unsigned 64-bit number, 2^64 - 1, which would not survive a trip through a
    // signed integer or a double.
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);
    EXPECT_EQ(p.options.prefsPath, "my prefs.json");
    EXPECT_EQ(p.options.screenWidth, 720);
    EXPECT_EQ(p.options.screenHeight, 1280);
    // The order is left, top, right, bottom.
    EXPECT_EQ(p.options.safeArea, (std::array<int, 4>{0, 90, 0, 60}));
    EXPECT_EQ(p.options.scriptPath, "s.json");
    EXPECT_EQ(p.options.eventsPath, "-");
    EXPECT_EQ(p.options.screenshotPath, "$HOME/last.png");  // as given, never expanded
}

TEST(CommandLine, DefaultsAreTheWindowOnAPhoneScreen) {
    auto p = Parse({});
    ASSERT_FALSE(p.exit);
    EXPECT_FALSE(p.options.headless);
    // No value rather than zero, so the caller can tell that the option was not given.
    EXPECT_FALSE(p.options.seconds);
    EXPECT_FALSE(p.options.seed);
    EXPECT_EQ(p.options.screenWidth, 1080);
    EXPECT_EQ(p.options.screenHeight, 1920);
    EXPECT_TRUE(p.options.prefsPath.empty());
    EXPECT_TRUE(p.options.eventsPath.empty());
}

TEST(CommandLine, BadInputEndsWithAMessageAndStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Safe areas are judged against the screen in use: 1080 - 500 - 520 leaves 60 pixels, under
    // the 64 needed, and 1280 - 1000 - 300 is below zero.
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--seconds", "0"}, "--seconds: must be more than 0"},
        {{"--seconds", "86401"}, "at most 86400 seconds"},
        {{"--seconds", "-3"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--screen", "1080"}, "expected WIDTHxHEIGHT"},
        {{"--screen", "0x1920"}, "each side must be 64 to 8192"},
        {{"--screen", "1080x100000"}, "each side must be 64 to 8192"},
        {{"--screen", "99999999999x5"}, "expected WIDTHxHEIGHT"},
        {{"--screen", "-5x10"}, "--screen"},
        {{"--safe-area", "0,90,0"}, "expected LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "0,90,0,60,1"}, "expected LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "0,-9,0,60"}, "expected LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "500,0,520,0"}, "leaves less than 64 pixels"},
        {{"--screen", "720x1280", "--safe-area", "0,1000,0,300"}, "leaves less than 64 pixels"},
        {{"--script", ""}, "--script: needs a file name"},
        {{"--events", "-", "--list-objects"}, "both write to standard output"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        auto p = Parse(c.args);
        // Stops before the empty status would be dereferenced below.
        ASSERT_TRUE(p.exit) << c.args[0];
        EXPECT_EQ(*p.exit, 2) << c.args[0];
        EXPECT_NE(p.err.find(c.message), std::string::npos)
            << c.args[0] << "\n  gave: " << p.err << "\n  want: " << c.message;
        // The command-line library's own refusals too: one line, the program's name first.
        EXPECT_EQ(p.err.rfind("scuffleton: ", 0), 0u) << p.err;
        // The first line break is also the last character, so the message is one full line. Empty
        // text would pass this check too, but the one above rules it out.
        EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << p.err;
    }
}

TEST(CommandLine, HelpListsTheOptionsAndTheKeysAndEndsWell) {
    auto p = Parse({"--help"});
    ASSERT_TRUE(p.exit);
    // Help ends the program without being an error, and its text goes to standard output.
    EXPECT_EQ(*p.exit, 0);
    for (const char* o : {"--headless", "--seconds", "--seed", "--prefs", "--screen", "--script",
                          "--events", "--screenshot", "--list-objects"})
        EXPECT_NE(p.out.find(o), std::string::npos) << o;
    // A group at the keyboard finds its keys without the README.
    for (const char* k : {"W A S D", "arrow keys", "I J K L", "keypad 8 4 5 6", "Enter", "Space",
                          "Esc", "F11", "controllers"})
        EXPECT_NE(p.out.find(k), std::string::npos) << k;
}
