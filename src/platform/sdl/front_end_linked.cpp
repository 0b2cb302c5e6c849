#include "platform/sdl/front_end.h"

// The front end linked into the program (tests, benchmarks, the web build).
namespace engine::sdl {

const FrontEnd* LoadFrontEnd(std::string*) {
    return scuffleton_front_end(kFrontEndVersion);
}

}  // namespace engine::sdl
