// The fuzzers' seed corpus (and every input they found and we kept) replayed through the same
// targets in the normal build, so a fault found once stays found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "targets/targets.h"

namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

int Replay(const std::string& corpus, Target target) {
    int count = 0;
    for (auto& entry :
         std::filesystem::directory_iterator(std::string(SCUFFLETON_FUZZ_CORPUS) + "/" + corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(entry.path().string());
        target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++count;
    }
    return count;
}

}  // namespace

TEST(FuzzCorpus, EveryInputKeepsTheRulesOfItsTarget) {
    // The targets check with abort(): reaching the counts means every rule held.
    EXPECT_GE(Replay("prefs", fuzz_targets::Preferences), 5);
    EXPECT_GE(Replay("script", fuzz_targets::Script), 5);
    EXPECT_GE(Replay("ad_behaviour", fuzz_targets::AdBehaviour), 5);
}
