#include "platform/sdl/desktop.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "platform/core/render.h"
#include "platform/sdl/desktop_input.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/web_page.h"

namespace engine::sdl {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr Color kBarColor{0, 0, 0, 255};
// Without vsync (or while minimised, when presenting does not wait) the loop would spin; this
// keeps it near a display's rate.
[[maybe_unused]] constexpr double kFallbackFrameSeconds = 1.0 / 60.0;

int Fail(const std::string& what) {
    std::fprintf(stderr, "scuffleton: %s\n", what.c_str());
    return 1;
}

// Owns SDL's video and controller subsystems for the life of the window; audio is the
// mixer's own business and stays up.
struct SdlSession {
    bool video = false, controllers = false;
    ~SdlSession() {
        if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (video) SDL_QuitSubSystem(kSubsystems);
    }
};

double Seconds(Uint64 from, Uint64 to) {
    return double(to - from) / double(SDL_GetPerformanceFrequency());
}

void ToggleFullscreen(SDL_Window* window) {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

int RunDesktop(Engine& engine, const DesktopOptions& options) {
    // Touches come as finger events; mouse clicks must not come back as extra touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int width = options.windowWidth, height = options.windowHeight;
#ifdef __EMSCRIPTEN__
    web::PrepareSdl();
    // The window is the page; the canvas follows the page's size and pixel ratio by itself.
    web::PageSize(&width, &height);
#endif
    SdlSession session;
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return Fail(std::string("no display for the window: ") + SDL_GetError());
    session.video = true;
    // A machine without controller support still plays with mouse, touch and keyboard.
    session.controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, windowFlags),
        SDL_DestroyWindow);
    if (!window) return Fail(std::string("could not open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), 135, 240);

    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateRenderer(window.get(), -1, options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0),
        SDL_DestroyRenderer);
    if (!renderer) return Fail(std::string("could not make a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    bool vsynced = info.flags & SDL_RENDERER_PRESENTVSYNC;

    std::string error;
    auto painter = SdlPainter::Create(renderer.get(), &error);
    if (!painter) return Fail(error);
    DesktopInput input(engine.input());

    const int sw = engine.screenWidth(), sh = engine.screenHeight();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    bool running = true;
    while (running) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        input.SetView(FitScreen(ww, wh, sw, sh), ww, wh);

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                if (!e.key.repeat) ToggleFullscreen(window.get());
            } else if (e.type == SDL_WINDOWEVENT &&
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SDL_GetWindowSize(window.get(), &ww, &wh);
                input.SetView(FitScreen(ww, wh, sw, sh), ww, wh);
            } else {
#ifdef __EMSCRIPTEN__
                // A hidden page may never come back: what is unsaved is kept now.
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    web::SavePreferencesNow();
#endif
                input.Handle(e);
            }
        }
        if (!running) break;
        input.Update();
        if (options.onFrame && !options.onFrame(engine)) break;

        Uint64 now = SDL_GetPerformanceCounter();
        engine.Tick(float(Seconds(last, now)));
        last = now;

        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
        painter->SetView(FitScreen(ow, oh, sw, sh));
        painter->BeginFrame(kBarColor, kClearColor);
        DrawScene(engine, *painter);
        if (options.screenshotPath) {
            std::string path = options.screenshotPath(engine);
            const Letterbox& v = painter->view();
            if (!path.empty() && !SaveRendererPng(renderer.get(), v.x, v.y, v.w, v.h, path, &error))
                std::fprintf(stderr, "scuffleton: %s\n", error.c_str());
        }
        SDL_RenderPresent(renderer.get());

#ifdef __EMSCRIPTEN__
        (void)vsynced;
        (void)frameStart;
        web::AfterFrame(engine, FitScreen(ww, wh, sw, sh));
        // The browser paces the frames; nothing else may hold up its page.
        web::WaitForNextFrame();
#else
        if (!vsynced || (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED)) {
            double spent = Seconds(frameStart, SDL_GetPerformanceCounter());
            if (spent < kFallbackFrameSeconds)
                SDL_Delay(Uint32((kFallbackFrameSeconds - spent) * 1000.0));
        }
#endif
        if (options.stopAfterSeconds > 0 &&
            Seconds(start, SDL_GetPerformanceCounter()) >= options.stopAfterSeconds)
            running = false;
    }
    // The painter's textures go before their renderer.
    painter.reset();
    return 0;
}

}  // namespace engine::sdl
