#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/core/render.h"
#include "platform/sdl/sdl_painter.h"

namespace {

// A software renderer the size of a small window.
struct Screen {
    static constexpr int kW = 270, kH = 480;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::sdl::SdlPainter> painter;

    explicit Screen(const engine::Engine& e) {
        std::string error;
        if (renderer)
            painter = engine::sdl::SdlPainter::Create(renderer, &error,
                                                      engine::sdl::SdlPainter::Batching::On);
        EXPECT_TRUE(painter) << error << SDL_GetError();
        if (painter)
            painter->SetView(engine::sdl::FitScreen(kW, kH, e.screenWidth(), e.screenHeight()));
    }
    ~Screen() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint32> Draw(const engine::Engine& e) {
        painter->BeginFrame({0, 0, 0, 255}, engine::kClearColor);
        engine::DrawScene(e, *painter);
        painter->EndFrame();
        SDL_RenderPresent(renderer);
        auto* p = static_cast<Uint32*>(surface->pixels);
        return {p, p + kW * kH};
    }
};

// The list of mini-games with its cards kept as one picture, against the same frame with
// the cards drawn one by one.
class KeptCards : public ::testing::Test {
  protected:
    testing_support::GameHarness h{false};
    std::unique_ptr<Screen> kept, inPlace;

    static engine::Object* Find(const std::string& name) { return engine::Object::Find(name); }
    void SetUp() override {
        h.Frames(1);  // past the launch's own request for the first mini-game
        h.Load("MainMenu");
        kept = std::make_unique<Screen>(h.engine());
        inPlace = std::make_unique<Screen>(h.engine());
    }
    void TearDown() override {
        kept.reset();
        inPlace.reset();
    }
    long Redraws() const { return kept->painter->keptRedraws(); }
    // The largest difference of any colour channel between the two.
    int Difference() {
        auto* keeping = Find("lstGame")->Get<engine::KeptDrawing>();
        auto a = kept->Draw(h.engine());
        keeping->SetEnabled(false);
        auto b = inPlace->Draw(h.engine());
        keeping->SetEnabled(true);
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(int((a[i] >> shift) & 255) -
                                               int((b[i] >> shift) & 255)));
        return most;
    }
};

TEST_F(KeptCards, LookTheSameAndAreKeptWhileTheListHoldsStill) {
    h.Run(2);  // the banner is up
    ASSERT_TRUE(kept->painter && inPlace->painter);
    ASSERT_TRUE(Find("lstGame")->Get<engine::KeptDrawing>());
    // The software renderer's blending rounds a level apart into an image.
    const int tolerance = 3;
    // The pictures' figures move on every frame, over cards drawn once.
    EXPECT_LE(Difference(), tolerance);
    EXPECT_LE(Difference(), tolerance);  // from the second frame on, kept
    long redraws = Redraws();
    for (int i = 0; i < 5; ++i) {
        h.Frames(7);
        EXPECT_LE(Difference(), tolerance) << "frame " << i;
    }
    EXPECT_EQ(Redraws(), redraws);

    // Pulled sideways, the list springs back: drawn as it stands while it moves, and kept
    // again once it is back in place.
    auto& input = h.engine().input();
    engine::Vec2 at = Find("Game3")->position().xy();
    input.Push({engine::PointerEvent::Type::Down, 5, at});
    input.Push({engine::PointerEvent::Type::Move, 5, at + engine::Vec2{120, 0}});
    h.Frames(2);
    EXPECT_LE(Difference(), tolerance) << "pulled";
    input.Push({engine::PointerEvent::Type::Up, 5, at + engine::Vec2{120, 0}});
    h.Frames(1);
    redraws = Redraws();
    for (int i = 0; i < 3; ++i) {
        h.Frames(1);
        EXPECT_LE(Difference(), tolerance) << "springing back " << i;
    }
    EXPECT_EQ(Redraws(), redraws);
    h.Run(1.5);
    Difference();
    Difference();
    EXPECT_EQ(Redraws(), redraws + 1);
    h.Frames(5);
    EXPECT_LE(Difference(), tolerance);
    EXPECT_EQ(Redraws(), redraws + 1) << "kept once back in place";
}

}  // namespace
