/*
 * Draws small scenes through the engine, saves them as PNG files and reads the files back to
 * compare single pixels or the extent of one colour. Scene() registers and loads a scene whose one
 * object carries a Sketch, which hands the painter to the test's own lambda. SaveScreenshot then
 * writes the picture, LoadRgba brings it back in a fixed byte order, and PixelAt, WorldPixel or
 * Find look into it. World y runs up while image rows run down, so expected positions are flipped
 * between the two.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine_fixture.h"
#include "platform/core/painter.h"
#include "platform/core/render.h"

using namespace engine;

namespace {

// Draws whatever the test asks for.
class Sketch : public Component {
  public:
    explicit Sketch(std::function<void(Painter&)> draw) : draw_(std::move(draw)) {}
    void Draw(Painter& p) override { draw_(p); }

  private:
    std::function<void(Painter&)> draw_;
};

// Two different colours here are at least 80 apart in some channel, far more than the tolerances
// of 4 to 10 used below, so a probe cannot take one for another.
constexpr Color kRed{220, 30, 30, 255}, kBlue{30, 60, 220, 255}, kGreen{30, 200, 60, 255},
    kYellow{240, 220, 20, 255}, kMagenta{200, 40, 200, 255}, kCyan{20, 210, 220, 255},
    kOrange{250, 140, 20, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// RGBA32 means the bytes R, G, B, A in memory order on either endianness, which PixelAt relies on.
// The result is null if the file cannot be loaded or converted.
SurfacePtr LoadRgba(const std::string& path) {
    SurfacePtr raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    // The deleter is a function pointer, so even an empty SurfacePtr has to be given one.
    if (!raw) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

// The pixel at image coordinates (origin top-left).
Color PixelAt(SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, as a surface may pad them beyond w * 4 bytes. The coordinates are
    // not checked and must lie inside the picture.
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The pixel under a world point of a picture that is the screen itself (y up).
Color WorldPixel(SDL_Surface* s, Vec2 world) {
    // In a picture 1920 high, world y 1700 is row 1920 - 1 - 1700 = 219.
    return PixelAt(s, int(world.x), s->h - 1 - int(world.y));
}

// Alpha is left out of the comparison.
bool Near(Color a, Color b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("scuffleton_sdl_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Loads a scene whose one object draws with `draw`.
    void Scene(testing_support::EngineHarness& h, std::function<void(Painter&)> draw) {
        // The counter gives each call a new scene name, so a test can load a second sketch after
        // the first. The lambda is copied into the scene, but whatever it captures by reference
        // must live as long as the scene draws.
        std::string name = "Sketch" + std::to_string(++scenes_);
        h.engine().RegisterScene(
            name, [draw](Object& canvas) { Object::Create("sketch", &canvas)->Add<Sketch>(draw); });
        h.engine().LoadScene(name);
    }
    int scenes_ = 0;

    std::string Path(const std::string& name) { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(ScreenshotTest, ShapesLandWhereTheWorldPutsThem) {
    testing_support::EngineHarness h;
    Scene(h, [](Painter& p) {
        p.Rect({200, 1700}, {200, 100}, 0, kRed);
        p.Rect({800, 1700}, {300, 40}, 45, kBlue);
        p.Rect({540, 1300}, {300, 300}, 0, kGreen, 100);
        p.Circle({300, 900}, 150, kYellow);
        p.Ring({800, 900}, 150, 20, kMagenta);
        p.Line({100, 400}, {500, 400}, 30, kCyan);
        p.Polygon({{600, 300}, {1000, 300}, {800, 600}}, kOrange);
        p.Rect({900, 1300}, {100, 100}, 0, kRed);
        p.Rect({900, 1300}, {100, 100}, 0, kWhite.WithAlpha(128));
    });
    std::string path = Path("shapes.png"), error;
    ASSERT_TRUE(sdl::SaveScreenshot(h.engine(), path, &error)) << error;
    auto img = LoadRgba(path);
    ASSERT_TRUE(img) << IMG_GetError();
    ASSERT_EQ(img->w, 1080);
    ASSERT_EQ(img->h, 1920);

    // Per channel: red 220 + 35 * 128 / 255 = 238, green and blue 30 + 225 * 128 / 255 = 143.
    const Color half{238, 143, 143, 255};  // white at half alpha over red
    // Probes sit close to the edges they test. The turned bar reaches 150 along its diagonal, and
    // (880, 1780) is 113 along it; (940, 1700) is 99 off its axis, past the half thickness of 20.
    // The point (420, 1020) is 170 from the circle's centre, outside the radius of 150 but inside
    // its bounding square. The line is 30 thick, so 10 past its end still hits the round cap,
    // while 20 to the side misses.
    struct Probe {
        const char* what;
        Vec2 at;
        Color expected;
    } probes[] = {
        {"rect, near the top of the picture (y up)", {200, 1700}, kRed},
        {"beside the rect", {320, 1700}, kClearColor},
        {"above the rect", {200, 1760}, kClearColor},
        {"rotated bar along its diagonal", {880, 1780}, kBlue},
        {"where the bar would be unrotated", {940, 1700}, kClearColor},
        {"rounded rect, middle of an edge", {685, 1300}, kGreen},
        {"rounded rect, cut corner", {685, 1445}, kClearColor},
        {"circle centre", {300, 900}, kYellow},
        {"inside the circle's edge", {440, 900}, kYellow},
        {"outside the circle, diagonally", {420, 1020}, kClearColor},
        {"ring on its radius", {950, 900}, kMagenta},
        {"ring, inside the band", {800, 900}, kClearColor},
        {"ring, past the band", {800, 1070}, kClearColor},
        {"line middle", {300, 400}, kCyan},
        {"line round end", {510, 400}, kCyan},
        {"beside the line", {300, 420}, kClearColor},
        {"triangle", {800, 400}, kOrange},
        {"beside the triangle's slope", {640, 560}, kClearColor},
        {"half-transparent white over red", {900, 1300}, half},
    };
    for (auto& probe : probes) {
        Color got = WorldPixel(img.get(), probe.at);
        EXPECT_TRUE(Near(got, probe.expected, 6))
            << probe.what << ": got " << Describe(got) << ", expected " << Describe(probe.expected);
    }
}

// The box around every pixel of `color` within the picture.
struct Box {
    // The limits start inverted, so the first match sets all four. Without a match they keep these
    // values, so check count before using them.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, count = 0;
};
// Glyph edge pixels that blend noticeably with the background fall outside the tolerance and do
// not widen the box.
Box Find(SDL_Surface* s, Color color) {
    Box b;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (Near(PixelAt(s, x, y), color, 10)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

TEST_F(ScreenshotTest, TextIsPlacedByItsAlignmentAndCentredOnItsAnchor) {
    struct Case {
        TextAlign align;
        float anchorX;
    } cases[] = {{TextAlign::Left, 100}, {TextAlign::Center, 540}, {TextAlign::Right, 980}};
    testing_support::EngineHarness h({.screenWidth = 1080, .screenHeight = 600});
    for (auto& c : cases) {
        // The lambda refers to an entry of cases, which is declared before the harness and so
        // outlives the scenes that draw with it.
        Scene(h, [&](Painter& p) { p.Text("HELLO", {c.anchorX, 200}, 120, kYellow, c.align); });
        std::string path = Path("text.png"), error;
        ASSERT_TRUE(sdl::SaveScreenshot(h.engine(), path, &error)) << error;
        auto img = LoadRgba(path);
        ASSERT_TRUE(img);
        Box b = Find(img.get(), kYellow);
        ASSERT_GT(b.count, 2000) << "text drawn";
        // Capitals 120 px high are about 87 px tall and centred on the anchor.
        EXPECT_NEAR(b.bottom - b.top, 87, 6);
        EXPECT_NEAR((b.top + b.bottom) / 2.0, 600 - 200, 4);
        // The anchor means the left edge, the middle or the right edge of the text, so each
        // alignment compares a different part of the box.
        float placed = c.align == TextAlign::Left    ? float(b.left)
                       : c.align == TextAlign::Right ? float(b.right)
                                                     : (b.left + b.right) / 2.0f;
        EXPECT_NEAR(placed, c.anchorX, 12) << "align " << int(c.align);
    }
}

TEST_F(ScreenshotTest, ASizedPictureLetterboxesTheScreen) {
    // A 200 x 400 screen in a 400 x 400 picture keeps scale 1 and fills columns 100 to 299, with a
    // bar 100 wide on either side. The blue mark in the world's top left corner lands on columns
    // 100 to 119 and rows 0 to 19.
    testing_support::EngineHarness h({.screenWidth = 200, .screenHeight = 400});
    // Covers the whole screen, and one corner marks which way is up.
    Scene(h, [](Painter& p) {
        p.Rect({100, 200}, {200, 400}, 0, kRed);
        p.Rect({10, 390}, {20, 20}, 0, kBlue);
    });
    std::string path = Path("boxed.png"), error;
    ASSERT_TRUE(sdl::SaveScreenshot(h.engine(), path, 400, 400, &error)) << error;
    auto img = LoadRgba(path);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->w, 400);
    ASSERT_EQ(img->h, 400);
    EXPECT_TRUE(Near(PixelAt(img.get(), 50, 200), kBlack)) << "left bar";
    EXPECT_TRUE(Near(PixelAt(img.get(), 350, 200), kBlack)) << "right bar";
    EXPECT_TRUE(Near(PixelAt(img.get(), 200, 200), kRed)) << "the screen";
    EXPECT_TRUE(Near(PixelAt(img.get(), 110, 10), kBlue)) << "top left of the screen";
    // Drawing stays inside the screen's box.
    Scene(h, [](Painter& p) { p.Rect({100, 200}, {1000, 400}, 0, kRed); });
    // The rect runs from world x -400 to 600, enough to cover both bars if drawing were not
    // clipped to the screen.
    ASSERT_TRUE(sdl::SaveScreenshot(h.engine(), path, 400, 400, &error)) << error;
    img = LoadRgba(path);
    EXPECT_TRUE(Near(PixelAt(img.get(), 50, 200), kBlack)) << "bars are not painted over";
}

TEST_F(ScreenshotTest, WorksWithoutADisplayAndReportsWriteErrors) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing_support::EngineHarness h({.screenWidth = 100, .screenHeight = 200});
    Scene(h, [](Painter& p) { p.Text("ok", {50, 100}, 30, kWhite); });
    std::string error;
    EXPECT_TRUE(sdl::SaveScreenshot(h.engine(), Path("headless.png"), &error)) << error;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "no video subsystem needed";

    // The fixture creates just its own directory, so the parent of this path does not exist. The
    // message has to name the path that failed.
    EXPECT_FALSE(sdl::SaveScreenshot(h.engine(), Path("missing/dir/x.png"), &error));
    EXPECT_NE(error.find("missing/dir/x.png"), std::string::npos) << error;
    EXPECT_FALSE(sdl::SaveScreenshot(h.engine(), Path("zero.png"), 0, 10, &error));
}

}  // namespace
