/*
 * Checks the size and place of the desktop window, first as plain arithmetic on FitWindow, then
 * with a real window on an Xvfb server that the fixture starts. PlayInWindow runs the main menu
 * through RunDesktop with two callbacks that share a frame counter: onFrame counts and runs the
 * step set for that frame, and screenshotPath records the window, the engine's screen and a few
 * pixels. The test then compares the records by frame number. Steps and checkpoints are kept some
 * frames apart because the X server answers window changes late.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

// GCC says __SANITIZE_ADDRESS__; Clang 14 only answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define WINDOW_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The nested #if keeps __has_feature(...) away from preprocessors that do not know it and could
// not parse it.
#define WINDOW_TEST_ASAN 1
#endif
#endif
#if defined(WINDOW_TEST_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

#include "game_fixture.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/screenshot.h"

// POSIX leaves it to the program to declare this. It is passed on so that the server inherits the
// test's environment.
extern char** environ;

namespace {

using engine::sdl::FitWindow;
using engine::sdl::WindowBorders;
using engine::sdl::WindowBox;

TEST(FitWindow, TakesTheLargestPortraitThatFitsWithItsFrame) {
    struct Case {
        const char* what;
        WindowBox usable;
        WindowBorders borders;
        WindowBox want;
    };
    // In the laptop case the frame's top and bottom leave 741 - 37 - 1 = 703 for the height, and
    // 703 * 9 / 16 = 395.4 gives a width of 395. With its side borders that is 397, so the frame
    // starts at (1366 - 397) / 2 = 484 and the content at 485. Widths round to the nearest pixel:
    // on the second display 590.6 becomes 591. If nothing is left for the content, the size stops
    // at 1 x 1.
    const Case cases[] = {
        // A laptop with a panel at the top and a title bar: the frame is counted in.
        {"1366x768 laptop", {0, 27, 1366, 741}, {37, 1, 1, 1}, {485, 64, 395, 703}},
        {"no window manager", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
        {"portrait display", {0, 0, 1080, 1920}, {}, {0, 0, 1080, 1920}},
        {"second display to the right", {1920, 0, 1920, 1080}, {30, 0, 0, 0},
         {1920 + 664, 30, 591, 1050}},
        {"frame larger than the display", {0, 0, 40, 30}, {50, 50, 50, 50}, {50, 50, 1, 1}},
    };
    for (const Case& c : cases) {
        WindowBox got = FitWindow(c.usable, c.borders, 1080, 1920);
        EXPECT_EQ(got, c.want) << c.what << ": got " << got.x << "," << got.y << " " << got.w
                               << "x" << got.h;
    }
}

// A display of its own: an X server of 1366 x 768 with no window manager, as on a bare CI
// machine (the case where full screen used to leave the picture clipped and offset).
class WindowTest : public ::testing::Test {
  protected:
    // Zero means that no server was started, so TearDown has nothing to stop after a skip.
    pid_t server = 0;
    std::string oldDisplay;
    bool hadDisplay = false;

    void SetUp() override {
        if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::string fd = std::to_string(fds[1]);
        // With -displayfd the server picks a free display number itself and writes it to the pipe,
        // so it cannot clash with a display already in use.
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0",
                                         "1366x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must stay unchanged until the spawn is
        // done.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawn(&server, "/usr/bin/Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy of the write end closed, a server that dies early shows up as end
        // of file instead of a full timeout.
        close(fds[1]);
        ASSERT_EQ(rc, 0);
        std::string number;
        // Reads the number byte by byte up to the newline, waiting at most 10 s for each byte. The
        // server reports it once it is ready for clients, so this is also the wait for its start.
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        if (const char* d = std::getenv("DISPLAY")) {
            hadDisplay = true;
            oldDisplay = d;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        // A driver forced by the environment could keep SDL away from this X server.
        unsetenv("SDL_VIDEODRIVER");
    }
    void TearDown() override {
        if (server > 0) {
            kill(server, SIGTERM);
            // Waits for the server to end, which also reaps the child process.
            waitpid(server, nullptr, 0);
        }
        if (hadDisplay)
            setenv("DISPLAY", oldDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
};

SDL_Window* TheWindow() {
    // SDL numbers windows upwards from 1, so trying low ids finds the window that RunDesktop made
    // without a handle from it. The result is null while there is none.
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

void PressF11() {
    // SDL_PushEvent copies the event, so one struct serves for both press and release. The key
    // takes effect when the game next reads its events, not on return.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

struct Shown {
    int x = 0, y = 0, w = 0, h = 0;      // the window
    int screenW = 0, screenH = 0;        // the engine's screen
    bool full = false;
    std::vector<std::string> blackAt;    // sampled places left black (bars, or nothing drawn)
};

// The menu in the window, with steps run at given frames; returns what each checkpoint saw.
// With $SCUFFLETON_SCREENSHOT_DIR set, each checkpoint's whole window is saved there as
// window-FRAME.png.
std::map<int, Shown> PlayInWindow(const std::map<int, std::function<void(SDL_Window*)>>& steps,
                                  int lastFrame) {
    const char* shots = std::getenv("SCUFFLETON_SCREENSHOT_DIR");
    testing_support::GameHarness h{false};
    h.Frames(1);
    h.Load("MainMenu");
    std::map<int, Shown> seen;
    int frame = 0;
    engine::sdl::DesktopOptions options;
    options.vsync = false;
    // Frames count from 1. The step runs after the count, so screenshotPath sees the same number,
    // and returning false at lastFrame ends the run.
    options.onFrame = [&](engine::Engine&) {
        ++frame;
        if (auto it = steps.find(frame); it != steps.end()) it->second(TheWindow());
        return frame < lastFrame;
    };
    // Reads the whole drawn frame back before it is shown.
    options.screenshotPath = [&](engine::Engine& e) {
        SDL_Window* w = TheWindow();
        // A frame is recorded if it has an entry in steps, even one that does nothing. The
        // returned path is empty in either case, since this callback is used here to look at the
        // frame, not to name a file.
        if (!w || !steps.count(frame)) return std::string();
        Shown s;
        SDL_GetWindowPosition(w, &s.x, &s.y);
        SDL_GetWindowSize(w, &s.w, &s.h);
        s.screenW = e.screenWidth();
        s.screenH = e.screenHeight();
        s.full = SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS;
        SDL_Renderer* r = SDL_GetRenderer(w);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        std::vector<Uint32> px(size_t(ow) * size_t(oh));
        SDL_Rect all{0, 0, ow, oh};
        // Null restores the whole output. A smaller viewport would limit what is read, and the
        // rest of px would stay zero and pass for black bars.
        SDL_RenderSetViewport(r, nullptr);
        if (SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), ow * 4) == 0) {
            // The corners are sampled 2 pixels in from the edges. A place counts as black if its
            // colour is exactly zero, with alpha masked off.
            const std::pair<const char*, std::pair<int, int>> places[] = {
                {"top left", {2, 2}},          {"top right", {ow - 3, 2}},
                {"bottom left", {2, oh - 3}},  {"bottom right", {ow - 3, oh - 3}},
                {"centre", {ow / 2, oh / 2}},
            };
            for (auto& [name, at] : places)
                if ((px[size_t(at.second) * size_t(ow) + size_t(at.first)] & 0xffffff) == 0)
                    s.blackAt.push_back(name);
        } else {
            // A failed read is noted as a black place too, so the checks for an empty list fail
            // with SDL's message instead of passing unseen.
            s.blackAt.push_back(std::string("unreadable: ") + SDL_GetError());
        }
        std::string error;
        if (shots && !engine::sdl::SaveRendererPng(
                         r, 0, 0, ow, oh,
                         std::string(shots) + "/window-" + std::to_string(frame) + ".png", &error))
            ADD_FAILURE() << error;
        seen[frame] = s;
        return std::string();
    };
    {
#if defined(WINDOW_TEST_ASAN)
        // X, D-Bus and the GL drivers keep allocations of their own past SDL's shutdown (some
        // in libraries unloaded by then); the game's own allocations are checked everywhere
        // else.
        __lsan::ScopedDisabler libraries;
#endif
        EXPECT_EQ(engine::sdl::RunDesktop(h.engine(), options), 0);
    }
    return seen;
}

// Puts a record into one line for failure messages, such as "467,0 432x768 screen 1080x1920".
std::string Where(const Shown& s) {
    std::string black;
    for (auto& b : s.blackAt) black += " " + b;
    return std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.w) + "x" +
           std::to_string(s.h) + " screen " + std::to_string(s.screenW) + "x" +
           std::to_string(s.screenH) + (black.empty() ? "" : ", black at" + black);
}

TEST_F(WindowTest, FitsTheDisplayAndFullScreenComesAndGoesWithAWholePicture) {
    // Does nothing, but its entry in steps makes the frame a checkpoint.
    auto nothing = [](SDL_Window*) {};
    auto f11 = [](SDL_Window*) { PressF11(); };
    // Checkpoints come a few frames after each step: the X server answers in its own time.
    std::map<int, std::function<void(SDL_Window*)>> steps = {
        {10, nothing}, {11, f11},     {40, nothing},
        {41, f11},     {70, nothing}, {71, [](SDL_Window* w) { SDL_SetWindowSize(w, 700, 500); }},
        {100, nothing}, {101, f11},   {130, nothing},
    };
    auto seen = PlayInWindow(steps, 132);

    ASSERT_TRUE(seen.count(10));
    // A map's elements stay where they are, so this reference remains valid while other frames are
    // looked up below.
    const Shown& launch = seen[10];
    EXPECT_EQ(launch.w * 16, launch.h * 9) << Where(launch);
    EXPECT_EQ(launch.h, 768) << "the largest 9:16 window: " << Where(launch);
    EXPECT_EQ(launch.x, (1366 - launch.w) / 2) << Where(launch);
    EXPECT_EQ(launch.y, 0) << Where(launch);
    EXPECT_EQ(launch.screenW, 1080);
    EXPECT_EQ(launch.screenH, 1920);
    EXPECT_TRUE(launch.blackAt.empty()) << Where(launch);

    struct Want {
        int frame;
        const char* what;
        bool full;
        int w, h;
    };
    const Want wants[] = {
        {40, "full screen", true, 1366, 768},
        {70, "back from full screen", false, launch.w, launch.h},
        {100, "resized", false, 700, 500},
        {130, "full screen from the resized window", true, 1366, 768},
    };
    for (const Want& want : wants) {
        ASSERT_TRUE(seen.count(want.frame)) << want.what;
        const Shown& s = seen[want.frame];
        EXPECT_EQ(s.full, want.full) << want.what;
        EXPECT_EQ(s.w, want.w) << want.what << ": " << Where(s);
        EXPECT_EQ(s.h, want.h) << want.what << ": " << Where(s);
        // The screen takes the window's shape at the same scale: the reference still fits.
        EXPECT_NEAR(double(s.screenW) / s.screenH, double(want.w) / want.h, 0.01) << want.what;
        // The smaller of the two ratios to 1080 x 1920 must be exactly 1. A window of 1366 x 768
        // gives a screen of 3415 x 1920: the height is the tight side and the extra width is
        // added.
        EXPECT_EQ(std::min(s.screenW * 1920, s.screenH * 1080) / 1080, 1920)
            << want.what << ": " << Where(s);
        EXPECT_TRUE(s.blackAt.empty()) << want.what << ": " << Where(s);
    }
}

}  // namespace
