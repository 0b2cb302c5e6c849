/*
 * Fills one constant table with the front end's functions and gives out its address through a
 * function with C linkage, so a loader can find that one by its plain name and reach the rest
 * through pointers.
 */
#include "platform/sdl/front_end.h"

#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/desktop_input.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/screenshot.h"

namespace {

std::unique_ptr<engine::sdl::KeyAndFocusInput> MakeKeyAndFocusInput(engine::Input& input) {
    return std::make_unique<engine::sdl::DesktopInput>(input);
}

// SaveScreenshot has two forms; the table takes the screen-sized one.
bool SaveScreenPng(const engine::Engine& engine, const std::string& pngPath, std::string* error) {
    return engine::sdl::SaveScreenshot(engine, pngPath, error);
}

const engine::sdl::FrontEnd kFrontEnd{
    .runDesktop = engine::sdl::RunDesktop,
    .createSdlMixer = engine::sdl::CreateSdlMixer,
    .saveScreenshot = SaveScreenPng,
    .scancodeFromName = engine::sdl::ScancodeFromName,
    .makeKeyAndFocusInput = MakeKeyAndFocusInput,
};

}  // namespace

// The table is static: the caller must not free it, and it lasts as long as this code stays
// loaded.
extern "C" const engine::sdl::FrontEnd* scuffleton_front_end(int version) {
    return version == engine::sdl::kFrontEndVersion ? &kFrontEnd : nullptr;
}
