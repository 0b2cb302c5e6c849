// A headless launch of the real program, as a script or a sim worker's caller starts it: wall
// time from the spawn to the exit of `scuffleton --headless --seconds 0.02` (the first frames and
// the teardown included, so it bounds the launch to the first frame from above). Its per-user
// folder is a fresh one under /tmp, found through XDG_DATA_HOME as the player's would be.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void HeadlessLaunch(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("launch-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    std::vector<std::string> env{"XDG_DATA_HOME=" + data.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = SCUFFLETON_PROGRAM;
    std::vector<std::string> args{program, "--headless", "--seconds", "0.02"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);

    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("the program did not run: " + program).c_str());
            break;
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(data);
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["min_ms"] = ms.front();
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(HeadlessLaunch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
