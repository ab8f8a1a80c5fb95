#pragma once
// The `safar` program's command line: global options, then a command.
//   safar [--data-dir DIR] profile show | profile export | profile import FILE
//   safar [--data-dir DIR] [--cloud-dir DIR] cloud show
//   safar [--data-dir DIR] [--cloud-dir DIR] [--content-dir DIR] --headless --frames N
//         [--ads POLICY] [--services POLICY]
//   safar --version | --help

#include <ostream>

namespace game {

class CommandLine {
public:
    // Runs the command named by the arguments; returns the program's exit code. Normal output goes
    // to `out`, errors and usage messages to `err`.
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace game
