/*
 * Writes values to JSON files, reads them back and provokes failures on both ways. The fixture
 * makes a temporary directory before each test and removes it with its contents afterwards, so no
 * test sees another's files.
 */
#include "util/json_wrapper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Scuffleton::JsonWrapper;
using Scuffleton::JsonWrapperError;

namespace {

struct Record {
    std::string name;
    int level = 0;
    std::vector<float> times;
    std::map<std::string, bool> flags;
    bool operator==(const Record&) const = default;
};
// The macro generates the conversions to and from JSON for the members named here. A new field has
// to be added to this list too, or it is not saved. It must stand in the same namespace as the
// struct for the library to find them.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, level, times, flags)

class JsonWrapperTest : public ::testing::Test {
  protected:
    JsonWrapperTest() {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("scuffleton-json-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~JsonWrapperTest() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(JsonWrapperTest, SaveThenLoadGivesAnEqualObjectAndReplacesTheFile) {
    const fs::path p = dir / "record.json";
    // The old content is longer than the new, so a save that did not truncate would leave a tail
    // and break the load. The temporary stream closes at the end of this statement, before the
    // save begins.
    std::ofstream(p) << "something much longer than what will be written over it, 1234567890";
    // 0.5 and 1.25 are exact in binary, so comparing with == is sound here. The name carries a
    // character outside ASCII through the round trip.
    const Record r{"Tên", 7, {0.5f, 1.25f}, {{"isWin", true}}};
    JsonWrapper::SaveJson(r, p);
    EXPECT_EQ(JsonWrapper::LoadJson<Record>(p), r);
    JsonWrapper::SaveJson(std::vector<int>{1, 2}, p);
    EXPECT_EQ(JsonWrapper::LoadJson<std::vector<int>>(p), (std::vector<int>{1, 2}));
}

TEST_F(JsonWrapperTest, FailuresAreThrownWithTheFileNamed) {
    // Tells whether the call threw a JsonWrapperError and checks that its message holds the path.
    // An exception of another type is not caught and fails the test.
    auto fails = [](auto&& call, const fs::path& p) {
        try {
            call();
        } catch (const JsonWrapperError& e) {
            EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
            return true;
        }
        return false;
    };
    const fs::path missing = dir / "missing.json";
    EXPECT_TRUE(fails([&] { JsonWrapper::LoadJson<Record>(missing); }, missing));

    const fs::path broken = dir / "broken.json";
    // The text stops after a key, so parsing itself fails.
    std::ofstream(broken) << "{\"name\": ";
    EXPECT_TRUE(fails([&] { JsonWrapper::LoadJson<Record>(broken); }, broken));

    const fs::path wrongShape = dir / "shape.json";
    // This is valid JSON, so the error comes only when the array is converted to a record with
    // named members.
    std::ofstream(wrongShape) << "[1, 2, 3]";
    EXPECT_TRUE(fails([&] { JsonWrapper::LoadJson<Record>(wrongShape); }, wrongShape));

    // Saving must report the missing folders and not create them.
    const fs::path noFolder = dir / "no" / "such" / "folder.json";
    EXPECT_TRUE(fails([&] { JsonWrapper::SaveJson(Record{}, noFolder); }, noFolder));

    // Text that is not UTF-8 cannot become JSON.
    const fs::path badText = dir / "bad.json";
    EXPECT_TRUE(fails([&] { JsonWrapper::SaveJson(std::string("\xff\xfe"), badText); }, badText));
}
