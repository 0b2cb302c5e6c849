#pragma once
#include <cstddef>
#include <cstdint>

// The fuzz targets: each takes one input, must never crash, and aborts when a rule of what it
// reads is broken. libFuzzer calls them (fuzz/*_fuzz.cpp); the tests replay the corpus through
// them in the normal build.
namespace fuzz_targets {

// The bytes as the preferences file: loaded, read with the game's ranges, saved and read back.
int Preferences(const std::uint8_t* data, std::size_t size);
// The bytes as a script file: parsed from memory and loaded from a file, with the same verdict.
int Script(const std::uint8_t* data, std::size_t size);
// The bytes as the ad settings file, parsed from memory and loaded from a file.
int AdBehaviour(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_targets
