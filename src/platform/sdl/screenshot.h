#pragma once
#include <string>

struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace engine::sdl {

// Draws the engine's current scene on SDL's software renderer and saves it as a PNG. Needs no
// display and no SDL video: it works headless. The picture is the screen's size, or
// width x height with the screen letterboxed into it.
bool SaveScreenshot(const Engine& engine, const std::string& pngPath, std::string* error);
bool SaveScreenshot(const Engine& engine, const std::string& pngPath, int width, int height,
                    std::string* error);

// Saves what `renderer` has drawn inside x, y, width, height (target pixels) as a PNG: the frame
// a window is about to show.
bool SaveRendererPng(SDL_Renderer* renderer, int x, int y, int width, int height,
                     const std::string& pngPath, std::string* error);

}  // namespace engine::sdl
