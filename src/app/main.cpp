#include <iostream>
#include <string_view>

#include "app/app_options.h"
#include "app/balance_command.h"
#include "app/monkey_command.h"
#include "app/run_app.h"
#include "app/sim_command.h"
#include "shell/launch.h"

int main(int argc, char** argv) {
    // The tools are subcommands; everything else is a run of the game.
    if (argc > 1 && std::string_view(argv[1]) == "sim")
        return Scuffleton::Sim::SimMain(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "balance")
        return Scuffleton::Sim::BalanceMain(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "monkey")
        return Scuffleton::Monkey::MonkeyMain(argc - 1, argv + 1);
    Scuffleton::AppOptions options;
    if (auto exit = Scuffleton::ParseCommandLine(argc, argv, &options, std::cout, std::cerr))
        return *exit;
    return Scuffleton::RunApp(options, Scuffleton::Launch);
}
