#include "platform/sdl/text_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_painter.h"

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
    SDL_Texture* first = a->texture;
    EXPECT_EQ(cache->Get("Play", 40, TextAlign::Left)->texture, first)
        << "one line looks the same whatever its alignment";
    EXPECT_NE(cache->Get("Play", 41, TextAlign::Center)->texture, first);
    EXPECT_EQ(cache->Get("", 40, TextAlign::Center), nullptr);

    for (int i = 0; i < int(TextCache::kMaxTextures) * 2; ++i)
        ASSERT_TRUE(cache->Get("score " + std::to_string(i), 30, TextAlign::Center));
    EXPECT_EQ(cache->textureCount(), TextCache::kMaxTextures);

    // A handful of huge texts pass the byte bound long before the count bound.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(cache->Get("WINNER WINNER " + std::to_string(i), TextCache::kMaxPixelSize,
                               TextAlign::Center));
    EXPECT_LE(cache->bytes(), TextCache::kMaxBytes);
    EXPECT_GE(cache->textureCount(), 1u);
}

TEST_F(TextCacheTest, WidthsGrowWithTextAndMultiLineTakesTheWidestLine) {
    std::string error;
    auto cache = TextCache::Create(renderer, &error);
    ASSERT_TRUE(cache) << error;
    int one = cache->Width("Round", 50), two = cache->Width("RoundRound", 50);
    EXPECT_GT(one, 50);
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
    for (unsigned char a = 0; a < 250; a += 10)
        painter->Text("Fade", {32, 32}, 20, Color{255, 200, 0, a});
    painter->Text("Fade", {32, 32}, 20, Color{0, 0, 255, 255});
    EXPECT_EQ(painter->textCache().textureCount(), 1u);
    EXPECT_NEAR(painter->TextWidth("Fade", 20), painter->textCache().Width("Fade", 20), 0.5);
}

TEST(Fonts, TheEnvironmentChoosesTheFontFirst) {
    std::string error;
    std::string system = sdl::FindFontFile(&error);
    ASSERT_FALSE(system.empty()) << error;
    EXPECT_NE(system.find("DejaVuSans"), std::string::npos) << system;

    std::string regular = system.substr(0, system.rfind('/')) + "/DejaVuSans.ttf";
    setenv("SCUFFLETON_FONT", regular.c_str(), 1);
    EXPECT_EQ(sdl::FindFontFile(&error), regular);
    // A wrong setting falls back to the system's font rather than failing.
    setenv("SCUFFLETON_FONT", "/no/such/font.ttf", 1);
    EXPECT_EQ(sdl::FindFontFile(&error), system);
    unsetenv("SCUFFLETON_FONT");
}

}  // namespace
