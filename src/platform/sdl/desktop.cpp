#include "platform/sdl/desktop.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/engine.h"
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

// The renderer's libraries free megabytes at the end of a frame and take them again in the
// next. By default glibc hands the freed top of the heap back to the system each time, and the
// next frame faults it in again page by page, each page zeroed by the kernel: under a software
// OpenGL that was a fifth of the game thread's time, and a millisecond of the menu's frame.
// Freed memory is kept for reuse instead, up to a bound.
void KeepFreedMemoryForTheNextFrame() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Setting the bound turns off glibc's own tuning of when large blocks get their own
    // mapping (each then mapped and unmapped every frame); this is the most that tuning sets.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

double Seconds(Uint64 from, Uint64 to) {
    return double(to - from) / double(SDL_GetPerformanceFrequency());
}

// The usable area of the window's display (without panels and docks), or the whole display.
WindowBox UsableArea(SDL_Window* window) {
    int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0)
        return {};
    return {r.x, r.y, r.w, r.h};
}

WindowBorders BordersOf(SDL_Window* window) {
    WindowBorders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) b = {};
    return b;
}

// Full screen as a borderless window over the whole display. SDL's own desktop full screen
// asks the window manager, so without one (a bare X server, a kiosk) the window kept its size
// while SDL believed otherwise, and the picture came out clipped and offset; moving and sizing
// the window ourselves works with or without one (window managers treat a borderless window
// that covers a display as full screen).
class FullScreen {
  public:
    explicit FullScreen(SDL_Window* window) : window_(window) {}
    bool on() const { return on_; }
    void Toggle() {
        if (!on_) {
            int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            SDL_Rect r{};
            if (SDL_GetDisplayBounds(display, &r) != 0) return;
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, r.x, r.y);
            SDL_SetWindowSize(window_, r.w, r.h);
            SDL_RaiseWindow(window_);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        on_ = !on_;
    }

  private:
    SDL_Window* window_;
    WindowBox windowed_;
    bool on_ = false;
};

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
    KeepFreedMemoryForTheNextFrame();
    SdlSession session;
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return Fail(std::string("no display for the window: ") + SDL_GetError());
    session.video = true;
    // A machine without controller support still plays with mouse, touch and keyboard.
    session.controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    const int sw = engine.screenWidth(), sh = engine.screenHeight();
    // The largest window of the screen's shape that fits the display; once the window manager
    // has framed it, placed again with the frame counted in.
#ifdef __EMSCRIPTEN__
    const bool fit = false;  // the page is the window
#else
    const bool fit = width <= 0 || height <= 0;
#endif
    WindowBox box{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    if (fit) {
        box = FitWindow(UsableArea(nullptr), {}, sw, sh);
        if (box.w < 2) box = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960};
    }
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow(options.title.c_str(), box.x, box.y, box.w, box.h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
        SDL_DestroyWindow);
    if (!window) return Fail(std::string("could not open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), 135, 240);
    if (fit) {
        WindowBorders borders = BordersOf(window.get());
        if (borders.top || borders.left || borders.bottom || borders.right) {
            WindowBox framed = FitWindow(UsableArea(window.get()), borders, sw, sh);
            SDL_SetWindowSize(window.get(), framed.w, framed.h);
            SDL_SetWindowPosition(window.get(), framed.x, framed.y);
        }
    }
    FullScreen fullScreen(window.get());
    if (options.fullscreen) fullScreen.Toggle();
    // Insets asked for on the command line (a notch to try out) scale with the window.
    const Insets safe = engine.safeArea();
#ifdef __EMSCRIPTEN__
    // A page knows its phone's notch and rounded corners.
    std::function<Insets(int, int)> safeArea =
        options.safeArea ? options.safeArea : std::function<Insets(int, int)>(web::SafeArea);
#else
    const auto& safeArea = options.safeArea;
#endif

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

    // The window's size in its own units (CSS pixels on a page) and where the screen sits in it.
    int ww = 0, wh = 0;
    Letterbox windowView;
    auto fitView = [&] {
        int ow = 0, oh = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
        if (ow < 1 || oh < 1) return;  // minimised
        auto scaled = [&](int v, int of, int to) { return int(std::lround(double(v) * to / of)); };
        engine.FitDisplay(ow, oh,
                          safeArea
                              ? safeArea(ow, oh)
                              : Insets{scaled(safe.left, sw, ow), scaled(safe.top, sh, oh),
                                       scaled(safe.right, sw, ow), scaled(safe.bottom, sh, oh)});
        int nw = engine.screenWidth(), nh = engine.screenHeight();
        windowView = FitScreen(ww, wh, nw, nh);
        input.SetView(windowView, ww, wh);
        painter->SetView(FitScreen(ow, oh, nw, nh));
    };
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    bool running = true;
    while (running) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        fitView();

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                if (!e.key.repeat) fullScreen.Toggle();
            } else if (e.type == SDL_WINDOWEVENT &&
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                fitView();
            } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                painter->ForgetKept();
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
        engine.Tick(options.frameSeconds > 0 ? options.frameSeconds : float(Seconds(last, now)));
        last = now;

        // A tick may have changed nothing of the window, but the view is cheap to check.
        fitView();
        painter->BeginFrame(kBarColor, kClearColor);
        DrawScene(engine, *painter);
        painter->EndFrame();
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
        web::AfterFrame(engine, windowView);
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
