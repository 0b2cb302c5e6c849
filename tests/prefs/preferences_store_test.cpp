/*
 * Runs a key-to-number store against real files and checks both what its getters return and which
 * bytes, links and side files are left on disk. The fixture gives a test its own folder and a
 * store path inside it. A typical test puts something at that path, opens a store on it, changes
 * and saves it, then judges the result through a second store or the raw text. Scopes around a
 * store matter, because its destructor saves pending changes and stops it from being the current
 * store.
 */
#include "platform/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    // The process id and the test name keep parallel runs out of each other's folders. The folder
    // is cleared first because a run that was killed may have left one under the same name.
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
        // Binary mode keeps NUL and CR LF bytes as given. The unnamed stream closes at the end of
        // the statement, so the file is complete when this returns.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Searching backwards from position 0 can match only at the start of the name. The dash is
    // part of the prefix, so an entry called just "prefs.json.tmp" is not counted.
    int Temporaries() {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.json.tmp-", 0) == 0) ++n;
        return n;
    }
    fs::path Aside(int n) {
        // On a path, += appends plain text where / would add a folder level, so Aside(1) is
        // "prefs.json.corrupt-1" beside the store's file.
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
        EXPECT_EQ(Temporaries(), 0);
    }
    // Comparing parsed documents ignores spacing and key order but not digits. 0.1f widened to
    // double is 0.10000000149..., so this holds only if the store writes the short form 0.1.
    auto doc = nlohmann::json::parse(Read(file));
    EXPECT_EQ(doc, nlohmann::json::parse(R"({"level": 12, "Key_Music_Volume": 0.1})"));

    PreferencesStore again(file);
    EXPECT_EQ(again.GetInt("level"), 12);
    // An exact comparison on purpose: the short text has to read back as the very same float.
    EXPECT_EQ(again.GetFloat("Key_Music_Volume"), 0.1f);
    EXPECT_FALSE(again.HasKey("gone"));
    // One number per key: each getter reads the other kind too.
    EXPECT_FLOAT_EQ(again.GetFloat("level"), 12.0f);
    // 0.1 becomes 0 as an int. The default 9 would mean that the key was taken for missing.
    EXPECT_EQ(again.GetInt("Key_Music_Volume", 9), 0);
}

// The unnamed store dies at the end of its statement. With no call to Save, only its destructor
// can have written the 3 that the second store reads.
TEST_F(PrefsTest, UnsavedChangesAreSavedWhenTheStoreGoes) {
    { PreferencesStore(file).SetInt("level", 3); }
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 3);
}

TEST_F(PrefsTest, CorruptFilesMeanDefaultsAWarningAndTheFileKeptAside) {
    // The last two cases pass a length because a string built from a bare literal stops at its
    // first NUL. The 21 covers 12 characters of JSON, the NUL, 7 letters and the literal's own
    // closing NUL.
    const std::string cases[] = {
        "{\"level\": 5,",         // cut short
        "",                       // empty: a crash before the data reached the disk
        "[1, 2, 3]",              // not an object
        "{\"level\": 5}\n{}",     // something after the object
        std::string("{\"level\": 5}\0garbage", 21),  // a NUL ends nothing
        std::string("\x89PNG\r\n\x1a\n\x00\x01", 10),  // not text at all
    };
    // Counts the cases so far and so names the side file to expect: the third bad file must land
    // in Aside(3), since 1 and 2 are taken by then.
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
        // A file that is bad as a whole is moved, not copied, so the path is free until the next
        // save.
        EXPECT_FALSE(fs::exists(file));
        p.SetInt("level", 2);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(PreferencesStore(file).GetInt("level"), 2);
    }
    // Looks again at the end, so a later case that displaced an earlier side file would show.
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(fs::exists(Aside(i)));
}

TEST_F(PrefsTest, APathThatIsNotAFileIsSetAsideToo) {
    // Makes a folder at the store's own path. The child inside makes it non-empty, so moving it
    // aside has to carry its contents along.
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
    // The exact bytes before the simulated crash. Opening a store beside the leftover must not
    // alter them.
    const std::string good = Read(file);
    // What a crash between writing the temporary file and the rename leaves behind.
    fs::path leftover = engine::TemporaryPrefixFor(file);
    leftover += "Ab12Cd";
    // The cut-off text says 99, so a store that picked up the leftover could not answer 4 below.
    Write(leftover, "{\"level\": 99, \"Key_So");
    {
        PreferencesStore p(file);
        EXPECT_EQ(p.GetInt("level"), 4);
        EXPECT_TRUE(p.warnings().empty());
        EXPECT_EQ(Read(file), good);
        p.SetInt("level", 5);
        ASSERT_TRUE(p.Save());
    }
    EXPECT_EQ(Temporaries(), 1);  // the leftover, never read
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 5);
}

TEST_F(PrefsTest, AFailedSaveKeepsTheChangesAndNothingAtTheOldTemporaryNameBlocksASave) {
    // A folder where the temporary file once went is no obstacle.
    fs::path old = file;
    old += ".tmp";
    // The child keeps this folder from being replaced by a plain rename or removed as if it were
    // empty.
    fs::create_directories(old / "blocker");
    fs::path inner = dir / "inner" / "prefs.json";
    fs::create_directories(inner.parent_path());
    {
        PreferencesStore p(file);
        p.SetInt("level", 4);
        EXPECT_TRUE(p.Save());
    }
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 4);
    // A folder that has gone makes the write fail: the changes stay to be saved.
    PreferencesStore p(inner);
    fs::remove_all(inner.parent_path());
    p.SetInt("level", 8);
    EXPECT_FALSE(p.Save());
    // The change must stay marked as unsaved, or the second Save would have nothing to write once
    // the folder is back.
    EXPECT_TRUE(p.unsaved());
    ASSERT_EQ(p.warnings().size(), 1u);
    EXPECT_EQ(p.GetInt("level"), 8);
    fs::create_directories(inner.parent_path());
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(PreferencesStore(inner).GetInt("level"), 8);
}

TEST_F(PrefsTest, StoredValuesAreClampedToTheirRangeOnRead) {
    // One value above its range, one below, and one that does not even fit an int: 3000000000 is
    // more than 2147483647, so it has to be limited before it is converted.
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
    // The harness has to exist before the store, because the warning is raised while the store
    // loads and is then looked up among the harness's events.
    testing_support::EngineHarness h;
    Write(file, "not json");
    std::vector<std::string> told;
    PreferencesStore p(file, [&](const std::string& t) { told.push_back(t); });
    auto logs = h.EventsOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"].get<std::string>().rfind("warning: ", 0), 0u);
    // And where a desktop player sees it.
    EXPECT_EQ(told, p.warnings());
}

TEST_F(PrefsTest, TheCurrentStore) {
    // The current store is shared by the whole process, so the test clears it at the start and
    // again near the end.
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
    // The 2 put into the in-memory store at the start must be gone by now.
    EXPECT_FALSE(PreferencesStore::Current().HasKey("level"));
}

TEST_F(PrefsTest, OneValueThatIsNotANumberIsDroppedAndTheOthersKept) {
    // The text is valid JSON and only one entry is unusable, so the rest is kept. The original is
    // copied aside here, where a wholly corrupt file would be moved.
    const std::string text = R"({"Key_Music_Volume": true, "level": 12})";
    Write(file, text);
    std::vector<std::string> told;
    PreferencesStore p(file, [&](const std::string& t) { told.push_back(t); });
    EXPECT_EQ(p.GetInt("level"), 12);
    EXPECT_FALSE(p.HasKey("Key_Music_Volume"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"Key_Music_Volume\" is not a number"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(Aside(1).string()), std::string::npos) << told[0];
    EXPECT_EQ(Read(Aside(1)), text);  // a copy as it was
    EXPECT_EQ(Read(file), text);      // the file itself until the next save
    // No setter was called, so dropping the bad entry must by itself be enough for Save to rewrite
    // the file.
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(nlohmann::json::parse(Read(file)), nlohmann::json::parse(R"({"level": 12})"));
}

TEST_F(PrefsTest, AFileThatCannotBeReadJustNowIsLeftAsItIs) {
    // A loop of links cannot be opened, whoever runs the test; no permission only for others.
    fs::create_symlink("loop-b", file);
    fs::create_symlink("prefs.json", dir / "loop-b");
    std::vector<fs::path> cases = {file};
    fs::path locked = dir / "locked.json";
    if (::geteuid() != 0) {
        Write(locked, R"({"level": 7})");
        fs::permissions(locked, fs::perms::none);
        cases.push_back(locked);
    }
    for (const fs::path& path : cases) {
        SCOPED_TRACE(path.string());
        PreferencesStore p(path);
        EXPECT_EQ(p.GetInt("level", 1), 1);
        ASSERT_EQ(p.warnings().size(), 1u);
        EXPECT_NE(p.warnings()[0].find("could not be read"), std::string::npos);
        p.SetInt("level", 2);
        // The old content was never read, so saving must fail rather than replace it with a file
        // that holds only level 2.
        EXPECT_FALSE(p.Save());
        fs::path aside = path;
        aside += ".corrupt-1";
        // The status is taken without following links. A looping link that had been moved aside
        // would otherwise not be found properly.
        EXPECT_FALSE(fs::exists(fs::symlink_status(aside)));
    }
    EXPECT_TRUE(fs::is_symlink(file));
    if (::geteuid() != 0) {
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
        // The store above was destroyed with its change still unsaved, so the 7 shows that its
        // destructor did not write over the file either.
        EXPECT_EQ(PreferencesStore(locked).GetInt("level"), 7);
    }
}

TEST_F(PrefsTest, AHugeFileIsRefusedAndUnknownKeysAreCapped) {
    // Valid JSON whose padding alone reaches the limit, so the text around it pushes the file
    // over. Size is the only reason to refuse it.
    Write(file, "{\"level\": 3, \"pad\": \"" + std::string(PreferencesStore::kMaxFileBytes, 'x') +
                    "\"}");
    {
        PreferencesStore p(file);
        EXPECT_FALSE(p.HasKey("level"));
        ASSERT_EQ(p.warnings().size(), 1u);
        EXPECT_NE(p.warnings()[0].find("larger than 65536 bytes"), std::string::npos);
        EXPECT_TRUE(fs::exists(Aside(1)));
    }
    nlohmann::json doc = {{"level", 3}};
    // Adds z1000 to z1099, which no call in this test registers or sets. "level" is known through
    // SetRange and the volume through SetFloat, hence the 2 beside the cap in the expected size.
    for (int i = 0; i < 100; ++i) doc["z" + std::to_string(1000 + i)] = i;
    Write(file, doc.dump());
    PreferencesStore p(file);
    p.SetRange("level", 0, 100);
    p.SetFloat("Key_Music_Volume", 4);
    ASSERT_TRUE(p.Save());
    auto saved = nlohmann::json::parse(Read(file));
    EXPECT_EQ(saved.size(), 2 + PreferencesStore::kMaxUnknownKeys);
    EXPECT_EQ(saved["level"], 3);
    EXPECT_EQ(saved["Key_Music_Volume"], 4.0);
}

TEST_F(PrefsTest, ALinkedFileIsWrittenThroughToItsTarget) {
    fs::create_directories(dir / "real");
    Write(dir / "real" / "p.json", R"({"level": 2})");
    // The link's target is relative to the link's own folder. A save that renamed over the link
    // would turn it into a plain file and leave the target at 2.
    fs::create_symlink("real/p.json", file);
    {
        PreferencesStore p(file);
        EXPECT_EQ(p.GetInt("level"), 2);
        p.SetInt("level", 3);
        ASSERT_TRUE(p.Save());
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(nlohmann::json::parse(Read(dir / "real" / "p.json"))["level"], 3);
}

TEST_F(PrefsTest, ASaveOfTheBytesTheFileHoldsWritesNothing) {
    // A save that writes puts a new file in place, so the inode number tells whether one happened
    // even when the bytes are equal.
    auto inode = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_ino;
    };
    {
        PreferencesStore p(file);
        p.SetFloat("Key_Music_Volume", 4);
        ASSERT_TRUE(p.Save());
    }
    const auto first = inode();
    PreferencesStore p(file);
    p.SetFloat("Key_Music_Volume", 4);
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(p.unsaved());
    EXPECT_EQ(inode(), first);  // every write renames a new file in
    p.SetFloat("Key_Music_Volume", 0);
    ASSERT_TRUE(p.Save());
    // The new file exists beside the old one until the rename, so the two cannot share a number.
    EXPECT_NE(inode(), first);
}

TEST_F(PrefsTest, TwoProcessesSavingOneFileNeverGetInEachOthersWay) {
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, which skips destructors and the test framework. A normal
        // return would run the fixture's destructor and delete the folder while the other child is
        // still saving.
        if (child == 0) {
            int failed = 0;
            PreferencesStore p(file, [](const std::string&) {});
            for (int i = 0; i < 300; ++i) {
                p.SetInt("level", i);
                if (!p.Save()) ++failed;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "some saves failed";
    }
    // Both children save 299 last, so the result is the same whichever rename comes last.
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 299);
    EXPECT_EQ(Temporaries(), 0);
}

namespace {

// A mask that takes the owner's own read and write (the browser's file system starts with 0777)
// must not leave a file the next launch cannot read.
TEST_F(PrefsTest, ANewFileStaysReadableWhateverTheMask) {
    // The mask belongs to the whole process and is put back before the checks. The store's scope
    // ends first, so its destructor runs under the harsh mask too.
    mode_t old = ::umask(0777);
    {
        PreferencesStore store(file);
        store.SetInt("level", 7);
        EXPECT_TRUE(store.Save());
    }
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Only the owner's read and write bits are judged, not those of group and others.
    EXPECT_EQ(st.st_mode & 0600, 0600u);
    PreferencesStore again(file);
    EXPECT_EQ(again.GetInt("level"), 7);
    EXPECT_TRUE(again.warnings().empty());
}

}  // namespace
