/*
 * Runs PrefPath and SDL_GetPrefPath under the same XDG_DATA_HOME and HOME and expects the same
 * folder from both, made with access for its owner alone. Each case sets the two variables through
 * EnvVar, which puts the former values back when the case ends. The folders lie under a temporary
 * root that carries the process id, so parallel runs do not meet.
 */
#include "platform/sdl/pref_path.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the test's lifetime.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the setenv or unsetenv below may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

std::string SdlPrefPath() {
    // SDL returns null when it cannot give a folder; that becomes the empty string, which is also
    // PrefPath's answer for none. The caller has to free the result.
    char* p = SDL_GetPrefPath("Scuffleton", "Scuffleton");
    std::string out = p ? p : "";
    SDL_free(p);
    return out;
}

// The folder is worked out without SDL so that a headless run need not load it; it must stay
// the one SDL gives, or a player's saved settings would seem lost.
TEST(PrefPath, IsTheFolderSdlGivesAndIsMadePrivate) {
    const fs::path root = fs::temp_directory_path() / ("pref-path-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // A plain file used as HOME: no folder can be created beneath it, so both functions must fail.
    std::ofstream(root / "a-file") << "x";
    const std::string r = root.string();
    struct Case {
        const char* what;
        std::optional<std::string> xdg, home;
        std::string want;  // empty: no folder
    } cases[] = {
        {"XDG_DATA_HOME", r + "/xdg", r + "/home", r + "/xdg/Scuffleton/Scuffleton/"},
        {"XDG_DATA_HOME with a slash", r + "/xdg2/", {}, r + "/xdg2/Scuffleton/Scuffleton/"},
        {"HOME only", {}, r + "/home", r + "/home/.local/share/Scuffleton/Scuffleton/"},
        {"HOME with a slash", {}, r + "/home2/", r + "/home2/.local/share/Scuffleton/Scuffleton/"},
        {"neither", {}, {}, ""},
        {"a file in the way", {}, r + "/a-file", ""},
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        const std::string got = engine::sdl::PrefPath();
        EXPECT_EQ(got, c.want) << c.what;
        if (!got.empty()) {
            struct stat st {};
            ASSERT_EQ(stat(got.c_str(), &st), 0) << c.what;
            EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.what;
            EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what;
        }
        // SDL comes last because it creates the folder too. Called earlier, it could hide that
        // PrefPath had made none, or had given it other rights.
        EXPECT_EQ(got, SdlPrefPath()) << c.what;
    }
    fs::remove_all(root);
}

}  // namespace
