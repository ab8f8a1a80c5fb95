// The manual page is written by hand; the program's own help is the truth it must keep up with.

#include "tests/blackbox/SafarProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace blackbox {
namespace {

// Every long option ("--name") in the text.
std::set<std::string> LongOptions(const std::string& text) {
    static const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// The page as it reads: roff's escaped hyphens as hyphens, font changes dropped.
std::string ManualText() {
    const char* source = std::getenv("SAFAR_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    std::ifstream in(std::string(source ? source : ".") + "/app/install/safar.6.in");
    std::ostringstream page;
    page << in.rdbuf();
    std::string text = std::regex_replace(page.str(), std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

TEST_F(SafarProgram, TheManualPageNamesEveryOptionOfTheHelpAndNoOther) {
    const std::string manual = ManualText();
    ASSERT_FALSE(manual.empty());
    std::set<std::string> help;
    for (const char* command : {"", "play", "profile", "profile import", "cloud"}) {
        std::vector<std::string> arguments;
        std::istringstream words(command);
        for (std::string word; words >> word;) arguments.push_back(word);
        arguments.push_back("--help");
        const ProgramResult run = Safar(arguments);
        ASSERT_EQ(run.exitCode, 0) << command << ": " << run.err;
        help.merge(LongOptions(run.out));
    }
    EXPECT_EQ(LongOptions(manual), help);
}

// The commands a help lists under "Subcommands:", one "  name  description" line each.
std::vector<std::string> Subcommands(const std::string& help) {
    std::vector<std::string> names;
    std::istringstream lines(help.substr(std::min(help.find("Subcommands:"), help.size())));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line.starts_with("  ")) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        names.push_back(name);
    }
    return names;
}

TEST_F(SafarProgram, TheManualPageDescribesEveryCommandOfTheHelp) {
    const std::string manual = ManualText();
    const ProgramResult top = Safar({"--help"});
    ASSERT_EQ(top.exitCode, 0) << top.err;
    const std::vector<std::string> commands = Subcommands(top.out);
    ASSERT_FALSE(commands.empty()) << top.out;
    for (const std::string& command : commands) {
        const ProgramResult run = Safar({command, "--help"});
        std::vector<std::string> full;
        for (const std::string& sub : Subcommands(run.out)) full.push_back(command + " " + sub);
        if (full.empty()) full.push_back(command);
        // Each is the head of a paragraph of its own: ".B profile show", or ".BI "profile import " FILE".
        for (const std::string& name : full) {
            const bool described = manual.find("\n.B " + name + "\n") != std::string::npos ||
                                   manual.find("\n.BI \"" + name + " \"") != std::string::npos;
            EXPECT_TRUE(described) << name;
        }
    }
}

}  // namespace
}  // namespace blackbox
