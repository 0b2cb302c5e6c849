/*
 * Both ways of taking a picture end in an SDL surface that is written out as a PNG: one draws the
 * scene afresh through a software renderer, the other copies pixels that an existing renderer
 * holds. Smart pointers own the SDL objects made here, and their scopes set the order of release:
 * painter, renderer, surface.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/core/render.h"
#include "platform/sdl/sdl_painter.h"

namespace engine::sdl {

namespace {

// Returns false so that a caller can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture's pixels; null, with *error saying why, when SDL cannot make them.
SurfacePtr MakeSurface(int width, int height, std::string* error) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface) Fail(error, std::string("no surface for the screenshot: ") + SDL_GetError());
    return surface;
}

bool SavePng(SDL_Surface* surface, const std::string& pngPath, std::string* error) {
    if (IMG_SavePNG(surface, pngPath.c_str()) != 0)
        return Fail(error, "could not write " + pngPath + ": " + IMG_GetError());
    return true;
}

}  // namespace

bool SaveScreenshot(const Engine& engine, const std::string& pngPath, std::string* error) {
    // With the picture as large as the screen, the scale is 1 and there are no bars.
    return SaveScreenshot(engine, pngPath, engine.screenWidth(), engine.screenHeight(), error);
}

bool SaveScreenshot(const Engine& engine, const std::string& pngPath, int width, int height,
                    std::string* error) {
    if (width <= 0 || height <= 0)
        return Fail(error, "screenshot size must be positive, not " + std::to_string(width) + "x" +
                               std::to_string(height));
    SurfacePtr surface = MakeSurface(width, height, error);
    if (!surface) return false;
    // Draws straight into the surface's pixels, so the surface must outlive it; being declared
    // later, the renderer is destroyed first.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!renderer) return Fail(error, std::string("no software renderer: ") + SDL_GetError());
    {
        // The painter's textures belong to the renderer and must go first.
        auto painter = SdlPainter::Create(renderer.get(), error);
        if (!painter) return false;
        // Must be set before BeginFrame, which fills and clips to this box. The bars around it are
        // black.
        painter->SetView(FitScreen(width, height, engine.screenWidth(), engine.screenHeight()));
        painter->BeginFrame(Color{0, 0, 0, 255}, kClearColor);
        DrawScene(engine, *painter);
        // EndFrame hands SDL what the painter still has batched, then SDL_RenderPresent runs SDL's
        // own queued commands. Both must happen before the surface is saved, or shapes could be
        // missing from it.
        painter->EndFrame();
        SDL_RenderPresent(renderer.get());
    }
    return SavePng(surface.get(), pngPath, error);
}

// Call it before SDL_RenderPresent, since SDL does not keep the back buffer's contents valid after
// that.
bool SaveRendererPng(SDL_Renderer* renderer, int x, int y, int width, int height,
                     const std::string& pngPath, std::string* error) {
    if (width <= 0 || height <= 0) return Fail(error, "nothing is shown to save");
    SurfacePtr surface = MakeSurface(width, height, error);
    if (!surface) return false;
    SDL_Rect area{x, y, width, height};
    // The format asked for is the one MakeSurface uses, so the pixels fit as they are; pitch gives
    // the bytes from one row to the next.
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0)
        return Fail(error, std::string("could not read the frame: ") + SDL_GetError());
    return SavePng(surface.get(), pngPath, error);
}

}  // namespace engine::sdl
