#include "platform/sdl/pref_path.h"

#include <SDL.h>

namespace engine::sdl {

std::string PrefPath() {
    // Needs no SDL_Init, so headless runs can use it too.
    char* path = SDL_GetPrefPath("Scuffleton", "Scuffleton");
    if (!path) return {};
    std::string out(path);
    SDL_free(path);
    return out;
}

}  // namespace engine::sdl
