#include "platform/sdl/pref_path.h"

#if defined(__linux__)
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#else
#include <SDL.h>
#endif

namespace engine::sdl {

#if defined(__linux__)
// SDL_GetPrefPath's folder, written out so that a headless run need not load SDL for it: the
// XDG data folder ($XDG_DATA_HOME, else $HOME/.local/share), each part made with mode 0700.
std::string PrefPath() {
    std::string base;
    const char* suffix = "/";
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = home;
        suffix = "/.local/share/";
    } else {
        return {};
    }
    if (base.back() == '/') ++suffix;
    std::string path = base + suffix + "Scuffleton/Scuffleton/";
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return {};
    }
    return path;
}
#else
std::string PrefPath() {
    // Needs no SDL_Init, so headless runs can use it too.
    char* path = SDL_GetPrefPath("Scuffleton", "Scuffleton");
    if (!path) return {};
    std::string out(path);
    SDL_free(path);
    return out;
}
#endif

}  // namespace engine::sdl
