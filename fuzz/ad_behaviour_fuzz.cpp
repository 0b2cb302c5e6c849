// libFuzzer entry of the ad behaviour target (fuzz/targets/).
#include "targets/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz_targets::AdBehaviour(data, size);
}
