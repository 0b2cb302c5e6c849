#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "check.h"

namespace fuzz_targets {

namespace {

// The folders made, removed when the fuzzer (or the test) exits.
std::set<std::filesystem::path>& Made() {
    static auto* made = new std::set<std::filesystem::path>;
    return *made;
}

// In memory where the system offers it: the preferences store syncs every file it writes, and
// a sync to a disk costs more than the rest of a run.
std::filesystem::path Base() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

void RemoveAll() {
    std::error_code ec;
    for (auto& dir : Made()) std::filesystem::remove_all(dir, ec);
}

}  // namespace

std::filesystem::path ScratchFolder(const std::string& target) {
    static const std::filesystem::path base = Base();
    auto dir = base / ("scuffleton-fuzz-" + target + "-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    if (Made().empty()) std::atexit(RemoveAll);
    Made().insert(dir);
    return dir;
}

void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz_targets
