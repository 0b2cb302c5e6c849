#pragma once
// The desktop front end as the rest of the program reaches it: one table of entry points. The
// desktop program keeps the code behind it in a module beside itself and loads it the first
// time it is asked for, so a headless run never loads SDL and the many libraries SDL brings
// (most of a headless launch went on mapping them). Tests, benchmarks and the web build link
// it in directly. No SDL here: this header is for code outside the front end too.
#include <memory>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/sdl/desktop.h"

namespace engine {
class Input;
}

namespace engine::sdl {

// The events a key press or release and a window focus change would bring, sent through the
// window's own input handling, so a script's key does what the real key does.
class KeyAndFocusInput {
  public:
    virtual ~KeyAndFocusInput() = default;
    virtual void SendKey(int scancode, bool down) = 0;
    virtual void SendFocus(bool focused) = 0;
};

// Each entry is the front-end function of the same name (desktop.h, audio_mixer.h,
// screenshot.h, input_mapping.h, desktop_input.h).
struct FrontEnd {
    int (*runDesktop)(Engine& engine, const DesktopOptions& options);
    std::unique_ptr<Mixer> (*createSdlMixer)(std::string* error);
    bool (*saveScreenshot)(const Engine& engine, const std::string& pngPath, std::string* error);
    int (*scancodeFromName)(const std::string& name);
    // Key and focus events into `input`, for scripts.
    std::unique_ptr<KeyAndFocusInput> (*makeKeyAndFocusInput)(Input& input);
};

// Changes whenever FrontEnd does, so a program never calls into a module built from other
// sources (a stale copy beside a newer program).
inline constexpr int kFrontEndVersion = 1;

// The front end, loaded on the first call; null with *error saying why when it cannot be.
const FrontEnd* LoadFrontEnd(std::string* error);

}  // namespace engine::sdl

// The module's one entry point: the table, or null when `version` is not the one it was built
// with.
extern "C" const engine::sdl::FrontEnd* scuffleton_front_end(int version);
