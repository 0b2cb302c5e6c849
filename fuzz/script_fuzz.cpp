// libFuzzer entry of the script target (fuzz/targets/).
#include "targets/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz_targets::Script(data, size);
}
