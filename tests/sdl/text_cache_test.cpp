/*
 * Tests the text cache, the text atlas and the painter that draws with them, on software renderers
 * that need no window. TextCache keeps a texture per text and size within bounds on count and
 * bytes; TextAtlas is built on a cache and packs many texts into one area, starting over when it
 * is full. The last tests paint the same calls with and without batching and compare the pixels,
 * so the two ways of drawing are held to the same picture.
 */
#include "platform/sdl/text_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/text_atlas.h"

using namespace engine;
using engine::sdl::TextCache;

namespace {

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first. Destroying it also destroys its
        // textures; the caches and painters are locals of the test bodies and are gone by then.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextCacheTest, ReusesTexturesAndStaysWithinItsBounds) {
    std::string error;
    auto cache = TextCache::Create(renderer, &error);
    ASSERT_TRUE(cache) << error;
    const auto* a = cache->Get("Play", 40, TextAlign::Center);
    ASSERT_TRUE(a);
    // The texture's address serves as its identity: the same pointer from a later Get shows that
    // the texture was shared.
    SDL_Texture* first = a->texture;
    EXPECT_EQ(cache->Get("Play", 40, TextAlign::Left)->texture, first)
        << "one line looks the same whatever its alignment";
    EXPECT_NE(cache->Get("Play", 41, TextAlign::Center)->texture, first);
    EXPECT_EQ(cache->Get("", 40, TextAlign::Center), nullptr);

    // Twice as many distinct texts as the bound, so at least half have to make way. The equality
    // below, rather than an upper limit, shows that the cache stays full while it drops old
    // entries.
    for (int i = 0; i < int(TextCache::kMaxTextures) * 2; ++i)
        ASSERT_TRUE(cache->Get("score " + std::to_string(i), 30, TextAlign::Center));
    EXPECT_EQ(cache->textureCount(), TextCache::kMaxTextures);

    // A handful of huge texts pass the byte bound long before the count bound.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(cache->Get("WINNER WINNER " + std::to_string(i), TextCache::kMaxPixelSize,
                               TextAlign::Center));
    EXPECT_LE(cache->bytes(), TextCache::kMaxBytes);
    // Trimming to the byte bound must not empty the cache, as the text just asked for is still to
    // be drawn.
    EXPECT_GE(cache->textureCount(), 1u);
}

TEST_F(TextCacheTest, WidthsGrowWithTextAndMultiLineTakesTheWidestLine) {
    std::string error;
    auto cache = TextCache::Create(renderer, &error);
    ASSERT_TRUE(cache) << error;
    int one = cache->Width("Round", 50), two = cache->Width("RoundRound", 50);
    EXPECT_GT(one, 50);
    // Widths are whole pixels, so doubling the text or the size matches twice the width only to
    // within a few pixels.
    EXPECT_NEAR(two, 2 * one, 4);
    EXPECT_NEAR(cache->Width("Round", 100), 2 * one, 6);
    EXPECT_EQ(cache->Width("Round\nRoundRound\nR", 50), two);
    const auto* block = cache->Get("Round\nRoundRound", 50, TextAlign::Center);
    const auto* line = cache->Get("Round", 50, TextAlign::Center);
    ASSERT_TRUE(block && line);
    EXPECT_GT(block->height, line->height * 3 / 2);
}

TEST_F(TextCacheTest, PainterTintsOneTextureForEveryColour) {
    std::string error;
    auto painter = sdl::SdlPainter::Create(renderer, &error);
    ASSERT_TRUE(painter) << error;
    painter->SetView(sdl::FitScreen(64, 64, 64, 64));
    // Alpha takes the values 0, 10 up to 240, and the loop ends at 250, before an unsigned char
    // could wrap round. With the blue text after it, 26 draws must leave a single texture, so
    // colour and alpha cannot be part of the cache's key.
    for (unsigned char a = 0; a < 250; a += 10)
        painter->Text("Fade", {32, 32}, 20, Color{255, 200, 0, a});
    painter->Text("Fade", {32, 32}, 20, Color{0, 0, 255, 255});
    EXPECT_EQ(painter->textCache().textureCount(), 1u);
    // The view maps 64 units to 64 pixels, so the painter's width in world units equals the
    // cache's width in pixels.
    EXPECT_NEAR(painter->TextWidth("Fade", 20), painter->textCache().Width("Fade", 20), 0.5);
}

TEST(Fonts, TheEnvironmentChoosesTheFontFirst) {
    std::string error;
    // Looked up before the variable is set below, since this result is the reference for the
    // fallback.
    std::string system = sdl::FindFontFile(&error);
    ASSERT_FALSE(system.empty()) << error;
    EXPECT_NE(system.find("DejaVuSans"), std::string::npos) << system;

    // Another file in the same directory, so /dir/X.ttf gives /dir/DejaVuSans.ttf. It has to be
    // installed for the setting to be accepted.
    std::string regular = system.substr(0, system.rfind('/')) + "/DejaVuSans.ttf";
    setenv("SCUFFLETON_FONT", regular.c_str(), 1);
    EXPECT_EQ(sdl::FindFontFile(&error), regular);
    // A wrong setting falls back to the system's font rather than failing.
    setenv("SCUFFLETON_FONT", "/no/such/font.ttf", 1);
    EXPECT_EQ(sdl::FindFontFile(&error), system);
    // Cleared so that the setting does not reach tests that run later in this process.
    unsetenv("SCUFFLETON_FONT");
}

}  // namespace

namespace {

using engine::sdl::TextAtlas;

class TextAtlasTest : public TextCacheTest {};

TEST_F(TextAtlasTest, PacksTextsAndStartsOverWhenFullAtMostOnceInAWhile) {
    std::string error;
    auto cache = TextCache::Create(renderer, &error);
    ASSERT_TRUE(cache) << error;
    auto atlas = TextAtlas::Create(renderer, *cache, 128);
    ASSERT_TRUE(atlas);
    int reuses = 0;
    auto flush = [&] { ++reuses; };
    const auto* a = atlas->Get("Play", 20, TextAlign::Center, flush);
    ASSERT_TRUE(a);
    // Copied by value, so later calls to Get cannot change what the comparisons below read.
    const TextAtlas::Entry first = *a;
    EXPECT_EQ(atlas->Get("Play", 20, TextAlign::Right, flush)->uv.x, first.uv.x)
        << "one line looks the same whatever its alignment";
    const auto* b = atlas->Get("Home", 20, TextAlign::Center, flush);
    ASSERT_TRUE(b);
    // Tests for a place to the right of or below the first text, which fits an atlas that fills
    // from its top left corner.
    EXPECT_TRUE(b->uv.x >= first.uv.x + first.uv.w || b->uv.y >= first.uv.y + first.uv.h)
        << "two texts share no texels";

    // 128 x 128 holds a few dozen of these; the first that does not fit starts it over.
    int i = 0;
    // The limit of 200 turns an atlas that never starts over into a failed check instead of an
    // endless loop.
    while (reuses == 0 && i < 200)
        ASSERT_TRUE(atlas->Get("n" + std::to_string(i++), 20, TextAlign::Center, flush));
    EXPECT_EQ(reuses, 1);
    EXPECT_EQ(atlas->entryCount(), 1u) << "the places are filled again from the first";
    // Full again in the same second: the rest is left to the texture cache, nothing reused.
    while (i < 400 && atlas->Get("n" + std::to_string(i), 20, TextAlign::Center, flush)) ++i;
    // Stopping short of 400 means that Get returned null for a text that no longer fitted.
    EXPECT_LT(i, 400);
    EXPECT_EQ(reuses, 1);
    // The wait is counted in BeginFrame calls, not in clock time, so the test can pass it at once.
    for (int f = 0; f < TextAtlas::kFramesBetweenReuses; ++f) atlas->BeginFrame();
    EXPECT_TRUE(atlas->Get("later", 20, TextAlign::Center, flush));
    EXPECT_EQ(reuses, 2);

    EXPECT_EQ(atlas->Get("far too wide for the atlas", 40, TextAlign::Center, flush), nullptr);
    EXPECT_EQ(atlas->Get("", 20, TextAlign::Center, flush), nullptr);
}

// The picture of a painter that batches shapes and texts (a GPU renderer's way) against one
// that draws each on its own, on software renderers of the same size.
std::vector<Uint32> Paint(bool batched, const std::function<void(sdl::SdlPainter&)>& draw) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> pixels;
    {
        // This inner scope destroys the painter before the renderer it draws with.
        std::string error;
        auto painter = sdl::SdlPainter::Create(
            renderer, &error,
            batched ? sdl::SdlPainter::Batching::On : sdl::SdlPainter::Batching::Auto);
        if (painter) {
            // Auto must leave batching off on a software renderer. Otherwise both pictures would
            // be batched and their comparison would prove nothing.
            EXPECT_EQ(painter->textAtlas() != nullptr, batched);
            painter->SetView(sdl::FitScreen(160, 120, 160, 120));
            painter->BeginFrame(Color{0, 0, 0, 255}, Color{20, 20, 40, 255});
            draw(*painter);
            painter->EndFrame();
            // SDL may hold drawing commands back in a queue; presenting carries them out before
            // the surface is read.
            SDL_RenderPresent(renderer);
            auto* p = static_cast<Uint32*>(surface->pixels);
            // One straight copy is enough, as rows of 160 four-byte pixels have no padding.
            pixels.assign(p, p + 160 * 120);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

// Counts a pixel once if its red, green or blue differs by more than 40, so 100 against 140 passes
// and 100 against 141 counts. Alpha, in the top byte, is ignored. Both pictures must have the same
// size.
int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)) > 40) {
                ++n;
                break;
            }
    return n;
}

TEST(BatchingPainter, DrawsWhatThePainterDrawsCallByCall) {
    struct Case {
        const char* what;
        std::function<void(sdl::SdlPainter&)> draw;
    };
    const Case cases[] = {
        // Not turned text: the software renderer turns a texture its own way, a pixel off
        // from the triangles that a GPU renderer and the batch both draw.
        {"shapes and texts in turn, tinted and faded",
         [](sdl::SdlPainter& p) {
             p.Rect({80, 60}, {120, 80}, 0, {60, 120, 200, 255}, 10);
             p.Text("Aa", {20, 80}, 24, {255, 220, 0, 255}, TextAlign::Left);
             p.Circle({120, 40}, 18, {200, 40, 40, 200});
             p.Text("Bb", {40, 40}, 20, {255, 255, 255, 128}, TextAlign::Left);
             p.Text("Cc", {110, 80}, 20, {0, 255, 0, 255}, TextAlign::Left);
             p.Line({10, 10}, {150, 20}, 6, {255, 255, 255, 255});
         }},
        {"an opaque backdrop over the screen hides what came before",
         [](sdl::SdlPainter& p) {
             p.Circle({80, 60}, 40, {255, 0, 0, 255});
             p.Text("Xx", {20, 60}, 30, {255, 255, 255, 255}, TextAlign::Left);
             // Centred on (80, 60), this spans x -120 to 280 and y -140 to 260, beyond the 160 x
             // 120 screen on each side. What was drawn before it may be dropped, but the circle
             // after it must show.
             p.Rect({80, 60}, {400, 400}, 0, {30, 40, 60, 255});
             p.Circle({50, 50}, 20, {0, 200, 0, 255});
         }},
        {"a backdrop that lets through or does not cover keeps what lies under it",
         [](sdl::SdlPainter& p) {
             p.Circle({80, 60}, 40, {255, 0, 0, 255});
             p.Text("Xx", {20, 60}, 30, {255, 255, 255, 255}, TextAlign::Left);
             // This one covers the screen but is half transparent; the next is opaque but covers
             // just y 45 to 75. Neither allows the earlier shapes to be dropped.
             p.Rect({80, 60}, {400, 400}, 0, {30, 40, 60, 128});
             p.Rect({80, 60}, {400, 30}, 0, {30, 40, 60, 255});
         }},
    };
    for (const Case& c : cases) {
        auto alone = Paint(false, c.draw), batched = Paint(true, c.draw);
        ASSERT_FALSE(alone.empty()) << c.what;
        // Filtering at a text's very edge may differ by a few pixels, nothing more.
        EXPECT_LE(Differing(alone, batched), 6) << c.what;
    }
}

}  // namespace
