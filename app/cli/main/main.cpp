#include "app/cli/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    return game::CommandLine::Run(argc, argv, std::cout, std::cerr);
}
