/*
 * Checks how an advert behaviour file is read into an AdBehaviour. The fixture writes each test's
 * JSON to a temporary file and passes its path to the loader. The tests cover the defaults, a
 * partial file laid over them, and refused input, where the target must stay as it was and the
 * error must name the file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/ads/ad_behaviour.h"

using engine::ads::AdBehaviour;
using engine::ads::FormatBehaviour;
using engine::ads::LoadAdBehaviour;
using Outcome = FormatBehaviour::Outcome;

namespace {

class AdFile : public ::testing::Test {
  protected:
    // Removing a file that does not exist just returns false, so tests that never call Write can
    // end here too.
    void TearDown() override { std::filesystem::remove(path_); }
    std::string Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Opening it again truncates, so a second Write replaces the first.
        std::ofstream(path_, std::ios::binary) << text;
        return path_.string();
    }
    // The process id keeps test programs running side by side from sharing a file. Tests within
    // one process reuse the same name, one after another.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("scuffleton-ads-" + std::to_string(::getpid()) + ".json");
};

TEST_F(AdFile, DefaultsFillEverythingAfterOneSecond) {
    AdBehaviour b;
    // The second network has no interstitial in this list; the loader refuses that key for it.
    for (const FormatBehaviour* f : {&b.first.banner, &b.first.interstitial, &b.first.video,
                                     &b.second.banner, &b.second.video}) {
        EXPECT_EQ(f->outcome, Outcome::Fill);
        EXPECT_DOUBLE_EQ(f->latency, 1.0);
    }
}

TEST_F(AdFile, ReadsWhatIsGivenAndKeepsTheRest) {
    AdBehaviour b;
    std::string error;
    ASSERT_TRUE(
        LoadAdBehaviour(Write(R"({"first": {"banner": {"outcome": "fail", "message": "No ad"},
                                                    "video": {"latency": 2.5, "outcome": 0.25}},
                                          "second": {"video": {"latency": 0}}})"),
                        b, &error))
        << error;
    EXPECT_EQ(b.first.banner.outcome, Outcome::Fail);
    EXPECT_EQ(b.first.banner.message, "No ad");
    // The file gives this banner no latency, so the default of one second stays.
    EXPECT_DOUBLE_EQ(b.first.banner.latency, 1.0);
    // A number as the outcome selects Chance and is stored as the chance itself, here 0.25.
    EXPECT_EQ(b.first.video.outcome, Outcome::Chance);
    EXPECT_DOUBLE_EQ(b.first.video.chance, 0.25);
    EXPECT_DOUBLE_EQ(b.first.video.latency, 2.5);
    EXPECT_EQ(b.first.interstitial.outcome, Outcome::Fill);
    // Zero is the lowest latency accepted; -1 is refused further down.
    EXPECT_DOUBLE_EQ(b.second.video.latency, 0.0);
    EXPECT_EQ(b.second.video.outcome, Outcome::Fill);
    EXPECT_EQ(b.second.banner.outcome, Outcome::Fill);
}

TEST_F(AdFile, AnEmptyObjectChangesNothing) {
    AdBehaviour b;
    // 7 differs from the default of 1, so a loader that reset missing fields would be caught.
    b.second.banner.latency = 7;
    ASSERT_TRUE(LoadAdBehaviour(Write("{}"), b, nullptr));
    EXPECT_DOUBLE_EQ(b.second.banner.latency, 7.0);
}

// One refused file, paired with a fragment that its error message must contain.
struct BadCase {
    const char* text;
    const char* mentions;  // what the message must point at
};

TEST_F(AdFile, RefusesMalformedFilesAndSaysWhere) {
    // The cases work inwards: syntax, top level, network, format, then single fields. The outcomes
    // 1.5 and -0.1 fall on either side of the range 0 to 1.
    const BadCase cases[] = {
        {"", "not valid JSON"},
        {"{\"first\": {", "not valid JSON"},
        {"[]", "top level"},
        {R"({"third": {}})", "\"third\""},
        {R"({"first": []})", "first"},
        {R"({"first": {"rewarded": {}}})", "\"rewarded\""},
        {R"({"second": {"interstitial": {}}})", "\"interstitial\""},
        {R"({"first": {"banner": 3}})", "first.banner"},
        {R"({"first": {"banner": {"latency": -1}}})", "first.banner.latency"},
        {R"({"first": {"banner": {"latency": "1"}}})", "first.banner.latency"},
        {R"({"first": {"video": {"outcome": "sometimes"}}})", "first.video.outcome"},
        {R"({"first": {"video": {"outcome": 1.5}}})", "first.video.outcome"},
        {R"({"first": {"video": {"outcome": -0.1}}})", "first.video.outcome"},
        {R"({"first": {"video": {"outcome": true}}})", "first.video.outcome"},
        {R"({"second": {"banner": {"lantency": 1}}})", "\"lantency\""},
        {R"({"second": {"banner": {"message": 4}}})", "second.banner.message"},
    };
    for (const BadCase& c : cases) {
        // A new target for each case, so that a change made by one cannot hide or cause a failure
        // in the next.
        AdBehaviour b;
        b.first.video.latency = 9;  // untouched on failure
        std::string error;
        std::string path = Write(c.text);
        EXPECT_FALSE(LoadAdBehaviour(path, b, &error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_DOUBLE_EQ(b.first.video.latency, 9.0) << c.text;
    }
}

TEST_F(AdFile, AMissingFileIsRefused) {
    AdBehaviour b;
    std::string error;
    EXPECT_FALSE(LoadAdBehaviour("/nonexistent/ads.json", b, &error));
    EXPECT_NE(error.find("/nonexistent/ads.json"), std::string::npos);
}

}  // namespace
