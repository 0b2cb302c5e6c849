#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/events.h"

using engine::EventLog;

// A sink for one kind sees only that kind; a sink for every kind sees all; an event that no
// sink takes is not wanted, so callers can skip building it.
TEST(EventLog, SinksTakeTheirKindAndWantsFollowsThem) {
    EventLog log;
    EXPECT_FALSE(log.Wants("sfx"));
    std::vector<std::string> results, all;
    int onlyResults = log.AddSink(
        [&](const nlohmann::json& e) { results.push_back(e["kind"].get<std::string>()); },
        "result");
    EXPECT_TRUE(log.Wants("result"));
    EXPECT_FALSE(log.Wants("sfx"));
    log.Emit("sfx", {{"clip", "button"}});
    log.Emit("result", {{"win", true}});
    EXPECT_EQ(results, (std::vector<std::string>{"result"}));

    int every = log.AddSink([&](const nlohmann::json& e) {
        all.push_back(e["kind"].get<std::string>());
        EXPECT_TRUE(e.contains("t"));
    });
    EXPECT_TRUE(log.Wants("sfx"));
    log.Emit("sfx", {{"clip", "button"}});
    log.Emit("result");
    EXPECT_EQ(all, (std::vector<std::string>{"sfx", "result"}));
    EXPECT_EQ(results.size(), 2u);

    log.RemoveSink(every);
    EXPECT_FALSE(log.Wants("sfx"));
    log.RemoveSink(onlyResults);
    EXPECT_FALSE(log.Wants("result"));
}
