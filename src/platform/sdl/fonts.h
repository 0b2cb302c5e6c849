#pragma once
#include <string>
#include <vector>

namespace engine::sdl {

// Where the game's font may be installed, most preferred first: $SCUFFLETON_FONT, a fonts/
// folder beside the program, then the usual system folders; bold before regular.
std::vector<std::string> FontCandidates();

// The first candidate that can be read, or an empty string with *error saying what to install.
std::string FindFontFile(std::string* error);

}  // namespace engine::sdl
