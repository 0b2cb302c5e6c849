#include "platform/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine_fixture.h"
#include "platform/prefs/atomic_file.h"

namespace fs = std::filesystem;
using engine::PreferencesStore;

namespace {

// A fresh folder per test, removed afterwards.
class PrefsTest : public ::testing::Test {
  protected:
    PrefsTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("scuffleton-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    ~PrefsTest() override { fs::remove_all(dir); }

    void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Aside(int n) {
        fs::path p = file;
        p += ".corrupt-" + std::to_string(n);
        return p;
    }

    fs::path dir;
    fs::path file;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveASaveAndALoad) {
    {
        PreferencesStore p(file);
        EXPECT_FALSE(p.HasKey("level"));
        EXPECT_EQ(p.GetInt("level", 7), 7);
        EXPECT_FLOAT_EQ(p.GetFloat("Key_Music_Volume", 4), 4.0f);
        EXPECT_TRUE(p.warnings().empty());
        EXPECT_FALSE(fs::exists(file));  // nothing written before a change is saved

        p.SetInt("level", 12);
        p.SetFloat("Key_Music_Volume", 0.1f);
        p.SetFloat("gone", 1);
        p.DeleteKey("gone");
        EXPECT_TRUE(p.unsaved());
        ASSERT_TRUE(p.Save());
        EXPECT_FALSE(p.unsaved());
        EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(file)));
    }
    auto doc = nlohmann::json::parse(Read(file));
    EXPECT_EQ(doc, nlohmann::json::parse(R"({"level": 12, "Key_Music_Volume": 0.1})"));

    PreferencesStore again(file);
    EXPECT_EQ(again.GetInt("level"), 12);
    EXPECT_EQ(again.GetFloat("Key_Music_Volume"), 0.1f);
    EXPECT_FALSE(again.HasKey("gone"));
    // One number per key: each getter reads the other kind too.
    EXPECT_FLOAT_EQ(again.GetFloat("level"), 12.0f);
    EXPECT_EQ(again.GetInt("Key_Music_Volume", 9), 0);
}

TEST_F(PrefsTest, UnsavedChangesAreSavedWhenTheStoreGoes) {
    { PreferencesStore(file).SetInt("level", 3); }
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 3);
}

TEST_F(PrefsTest, CorruptFilesMeanDefaultsAWarningAndTheFileKeptAside) {
    const std::string cases[] = {
        "{\"level\": 5,",         // cut short
        "",                       // empty: a crash before the data reached the disk
        "[1, 2, 3]",              // not an object
        "{\"level\": \"five\"}",  // not a number
        std::string("\x89PNG\r\n\x1a\n\x00\x01", 10),  // not text at all
    };
    int n = 0;
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        ++n;
        Write(file, bad);
        PreferencesStore p(file);
        EXPECT_FALSE(p.HasKey("level"));
        EXPECT_EQ(p.GetInt("level", 1), 1);
        ASSERT_EQ(p.warnings().size(), 1u);
        EXPECT_NE(p.warnings()[0].find(Aside(n).string()), std::string::npos) << p.warnings()[0];
        // The bad bytes are kept, each under a name of its own, never overwritten.
        EXPECT_EQ(Read(Aside(n)), bad);
        EXPECT_FALSE(fs::exists(file));
        p.SetInt("level", 2);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(PreferencesStore(file).GetInt("level"), 2);
    }
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(fs::exists(Aside(i)));
}

TEST_F(PrefsTest, APathThatIsNotAFileIsSetAsideToo) {
    fs::create_directories(file / "inner");
    PreferencesStore p(file);
    EXPECT_EQ(p.warnings().size(), 1u);
    EXPECT_TRUE(fs::is_directory(Aside(1) / "inner"));
    p.SetInt("level", 1);
    EXPECT_TRUE(p.Save());
}

TEST_F(PrefsTest, AnInterruptedWriteLeavesTheOldFileAndItsTemporaryIsIgnored) {
    {
        PreferencesStore p(file);
        p.SetInt("level", 4);
        ASSERT_TRUE(p.Save());
    }
    const std::string good = Read(file);
    // What a crash between writing the temporary file and the rename leaves behind.
    Write(engine::TemporaryPathFor(file), "{\"level\": 99, \"Key_So");
    {
        PreferencesStore p(file);
        EXPECT_EQ(p.GetInt("level"), 4);
        EXPECT_TRUE(p.warnings().empty());
        EXPECT_EQ(Read(file), good);
        // The next save replaces the leftover and the file in one step.
        p.SetInt("level", 5);
        ASSERT_TRUE(p.Save());
    }
    EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(file)));
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 5);
}

TEST_F(PrefsTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
    {
        PreferencesStore p(file);
        p.SetInt("level", 4);
        ASSERT_TRUE(p.Save());
    }
    const std::string good = Read(file);
    // A folder where the temporary file should go makes the write fail before the rename.
    fs::create_directories(engine::TemporaryPathFor(file) / "blocker");
    {
        PreferencesStore p(file);
        p.SetInt("level", 8);
        EXPECT_FALSE(p.Save());
        EXPECT_TRUE(p.unsaved());
        ASSERT_EQ(p.warnings().size(), 1u);
        EXPECT_EQ(Read(file), good);
        EXPECT_EQ(p.GetInt("level"), 8);
        fs::remove_all(engine::TemporaryPathFor(file));
        EXPECT_TRUE(p.Save());
    }
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 8);
}

TEST_F(PrefsTest, StoredValuesAreClampedToTheirRangeOnRead) {
    Write(file, R"({"Key_Music_Volume": 9.5, "Key_Sound_Volume": -2, "level": 3000000000})");
    PreferencesStore p(file);
    p.SetRange("Key_Music_Volume", 0, 4);
    p.SetRange("Key_Sound_Volume", 0, 4);
    p.SetRange("level", 0, 1e9);
    EXPECT_FLOAT_EQ(p.GetFloat("Key_Music_Volume"), 4.0f);
    EXPECT_FLOAT_EQ(p.GetFloat("Key_Sound_Volume"), 0.0f);
    EXPECT_EQ(p.GetInt("Key_Sound_Volume"), 0);
    EXPECT_EQ(p.GetInt("level"), 1000000000);
    // The default of a missing key is the caller's, not clamped.
    EXPECT_FLOAT_EQ(p.GetFloat("missing", 9), 9.0f);
    // Without a range, a value beyond int still reads as the nearest int.
    PreferencesStore raw(file);
    EXPECT_EQ(raw.GetInt("level"), 2147483647);
    // Values the file could not hold are refused.
    p.SetFloat("Key_Music_Volume", std::nanf(""));
    p.SetFloat("Key_Music_Volume", INFINITY);
    EXPECT_FLOAT_EQ(p.GetFloat("Key_Music_Volume"), 4.0f);
}

TEST_F(PrefsTest, WarningsReachTheEngineLog) {
    testing_support::EngineHarness h;
    Write(file, "not json");
    PreferencesStore p(file);
    auto logs = h.EventsOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"].get<std::string>().rfind("warning: ", 0), 0u);
}

TEST_F(PrefsTest, TheCurrentStore) {
    PreferencesStore::SetCurrent(nullptr);
    // Without one set, game code still gets a store, in memory only.
    PreferencesStore::Current().SetInt("level", 2);
    EXPECT_TRUE(PreferencesStore::Current().Save());
    EXPECT_EQ(PreferencesStore::Current().GetInt("level"), 2);
    {
        PreferencesStore p(file);
        PreferencesStore::SetCurrent(&p);
        EXPECT_EQ(&PreferencesStore::Current(), &p);
        EXPECT_FALSE(PreferencesStore::Current().HasKey("level"));
    }
    // A store that goes stops being current.
    EXPECT_TRUE(PreferencesStore::Current().path().empty());
    PreferencesStore::SetCurrent(nullptr);
    EXPECT_FALSE(PreferencesStore::Current().HasKey("level"));
}
