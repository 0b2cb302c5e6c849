#include <iostream>

#include "app/app_options.h"
#include "app/run_app.h"
#include "shell/launch.h"

int main(int argc, char** argv) {
    Scuffleton::AppOptions options;
    if (auto exit = Scuffleton::ParseCommandLine(argc, argv, &options, std::cout, std::cerr))
        return *exit;
    return Scuffleton::RunApp(options, Scuffleton::Launch);
}
