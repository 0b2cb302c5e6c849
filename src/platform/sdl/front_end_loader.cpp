#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <string>

#include "platform/sdl/front_end.h"

// The desktop program's front end: the module SCUFFLETON_FRONT_END_MODULE beside the program,
// which calls into the program itself for the engine (the program exports its symbols).
namespace engine::sdl {

namespace {

struct Loaded {
    const FrontEnd* frontEnd = nullptr;
    std::string error;
};

// The running program's own folder, ending in '/'. The module is looked for there only, never
// through the working directory or the environment, which whoever starts the game controls.
std::string ProgramFolder() {
    std::string path(PATH_MAX, '\0');
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || size_t(n) >= path.size()) return {};
    path.resize(size_t(n));
    return path.substr(0, path.rfind('/') + 1);
}

Loaded Load() {
    const std::string what = "the desktop front end (" SCUFFLETON_FRONT_END_MODULE
                             " beside the program)";
    const std::string remedy = "; build the game again (scripts/build)";
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {nullptr, what + " cannot be found: /proc/self/exe is unreadable"};
    const std::string path = folder + SCUFFLETON_FRONT_END_MODULE;
    // Every symbol bound now, so a module that does not fit the program fails here, with
    // dlerror's words, and not in the middle of a frame.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return {nullptr, what + " cannot be loaded: " + dlerror() + remedy};
    // Never closed: what it made (the mixer, a script's key input) lives until the exit.
    auto entry = reinterpret_cast<decltype(&scuffleton_front_end)>(
        dlsym(module, "scuffleton_front_end"));
    if (!entry) return {nullptr, path + " is not the desktop front end" + remedy};
    const FrontEnd* frontEnd = entry(kFrontEndVersion);
    if (!frontEnd) return {nullptr, path + " was built from other sources than the program" + remedy};
    return {frontEnd, {}};
}

}  // namespace

const FrontEnd* LoadFrontEnd(std::string* error) {
    static const Loaded loaded = Load();
    if (!loaded.frontEnd && error) *error = loaded.error;
    return loaded.frontEnd;
}

}  // namespace engine::sdl
