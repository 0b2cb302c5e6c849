#include <iostream>
#include <string_view>

#include "app/app_options.h"
#include "app/run_app.h"
#include "shell/launch.h"
#ifndef __EMSCRIPTEN__
#include "app/balance_command.h"
#include "app/monkey_command.h"
#include "app/sim_command.h"
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // A browser has no processes or threads for the tools, and a headless loop would never let
    // the page draw.
    if (argc > 1 && (std::string_view(argv[1]) == "sim" || std::string_view(argv[1]) == "balance" ||
                     std::string_view(argv[1]) == "monkey")) {
        std::cerr << "scuffleton: " << argv[1]
                  << " is not in the web build; run it from a desktop build\n";
        return Scuffleton::kExitUsage;
    }
#else
    // The tools are subcommands; everything else is a run of the game.
    if (argc > 1 && std::string_view(argv[1]) == "sim")
        return Scuffleton::Sim::SimMain(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "balance")
        return Scuffleton::Sim::BalanceMain(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "monkey")
        return Scuffleton::Monkey::MonkeyMain(argc - 1, argv + 1);
#endif
    Scuffleton::AppOptions options;
    if (auto exit = Scuffleton::ParseCommandLine(argc, argv, &options, std::cout, std::cerr))
        return *exit;
#ifdef __EMSCRIPTEN__
    if (options.headless) {
        std::cerr << "scuffleton: --headless is not in the web build; run it from a desktop build\n";
        return Scuffleton::kExitUsage;
    }
#endif
    return Scuffleton::RunApp(options, Scuffleton::Launch);
}
