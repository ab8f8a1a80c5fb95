/*
 * Hands the command line its window runner, then returns the command's exit code.
 */
#include "app/cli/CommandLine.h"
#include "app/desktop/DesktopRun.h"

#include <iostream>

int main(int argc, char** argv) {
    game::CommandLine::SetWindowRunner(&game::DesktopRun::Run);
    return game::CommandLine::Run(argc, argv, std::cout, std::cerr);
}
