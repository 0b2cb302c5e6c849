/*
 * Writes events holding awkward values through an EventWriter, finishes it, and reads the file
 * back line by line to check the text.
 */
#include "app/event_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using nlohmann::json;

TEST(EventWriter, WritesOneTidyLinePerEventWhateverTheGameHandsIt) {
    auto path = std::filesystem::temp_directory_path() /
                ("scuffleton_event_writer_" + std::to_string(getpid()) + ".jsonl");
    std::string error;
    auto w = Scuffleton::EventWriter::Open(path.string(), &error);
    ASSERT_TRUE(w) << error;
    // 0.3f widened to double is about 0.30000001, and -1e-9 could round to -0.0; the line must
    // show 0.3 and 0.0.
    w->Write({{"t", 0.5}, {"kind", "sfx"}, {"volume", 0.3f}, {"at", {-1e-9, 2.0000004f}}});
    // Bytes that are not UTF-8 must not throw out of the game loop.
    w->Write({{"t", 1}, {"kind", "log"}, {"text", "bad \xff byte"}});
    w->Write({{"t", 1}, {"kind", "log"}, {"nothing", nullptr}});
    ASSERT_TRUE(w->Finish(&error)) << error;

    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, R"({"at":[0.0,2.0],"kind":"sfx","t":0.5,"volume":0.3})");
    std::getline(in, line);
    // The stray byte comes back as U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(json::parse(line)["text"], "bad \xEF\xBF\xBD byte");
    std::getline(in, line);
    EXPECT_EQ(line, R"({"kind":"log","nothing":null,"t":1})");
    std::filesystem::remove(path);
}
