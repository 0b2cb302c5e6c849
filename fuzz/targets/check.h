#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_targets {

// A broken rule: says which and stops, so the fuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                 \
    do {                                                                                 \
        if (!(cond)) {                                                                   \
            std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

// A folder of this process's own for a target's files, emptied on every call.
std::filesystem::path ScratchFolder(const std::string& target);
// Writes the input to `path`.
void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_targets
