/*
 * Builds an ordered list of font paths from the environment, the program's own folder and fixed
 * system folders, then tries to open them in turn until one can be read. The list is built afresh
 * for each search.
 */
#include "platform/sdl/fonts.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>

namespace engine::sdl {

std::vector<std::string> FontCandidates() {
    std::vector<std::string> out;
    // A set variable is taken as a whole file path, not as a folder.
    if (const char* env = std::getenv("SCUFFLETON_FONT"); env && *env) out.push_back(env);
    std::vector<std::string> dirs;
    if (char* base = SDL_GetBasePath()) {
        dirs.push_back(std::string(base) + "fonts");
        SDL_free(base);
    }
    for (const char* d :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/local/share/fonts/dejavu",
          "/opt/homebrew/share/fonts", "/Library/Fonts", "C:/Windows/Fonts"})
        dirs.push_back(d);
    // The file name is the outer loop, so bold in the last folder still comes before regular in
    // the first.
    for (const char* file : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"})
        for (auto& d : dirs) out.push_back(d + "/" + file);
    return out;
}

std::string FindFontFile(std::string* error) {
    // Opening is the only test, so a readable file that is not a font is returned too.
    for (auto& path : FontCandidates())
        if (std::ifstream(path, std::ios::binary).good()) return path;
    if (error)
        *error =
            "no font found: install the DejaVu fonts (Debian: fonts-dejavu-core, which puts "
            "DejaVuSans-Bold.ttf in /usr/share/fonts/truetype/dejavu) or set SCUFFLETON_FONT to "
            "a .ttf file";
    return {};
}

}  // namespace engine::sdl
