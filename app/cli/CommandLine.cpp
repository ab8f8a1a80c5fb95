#include "app/cli/CommandLine.h"

#include "app/cli/DataFolder.h"
#include "app/cli/DataSession.h"
#include "app/cli/ProfileCommand.h"

#include <CLI/CLI.hpp>

#include <string>

namespace game {
namespace {

// Resolves, creates and opens the data folder; empty after reporting why on `err`.
std::unique_ptr<DataSession> OpenData(const std::string& dataDirOption, std::ostream& err) {
    const auto folder = DataFolder::Resolve(dataDirOption, DataFolder::Environment::FromProcess());
    if (!folder) {
        err << "safar: no data folder: give --data-dir, or set SAFAR_DATA_DIR or HOME\n";
        return nullptr;
    }
    std::string error;
    if (!DataFolder::Prepare(*folder, error)) {
        err << "safar: " << error << '\n';
        return nullptr;
    }
    std::unique_ptr<DataSession> session = DataSession::Open(*folder, error);
    if (!session) err << "safar: " << error << '\n';
    return session;
}

}  // namespace

int CommandLine::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Safar: drive passengers across the city and the country.", "safar"};
    app.set_version_flag("--version", std::string("safar ") + SAFAR_VERSION);
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "Folder of the player's data (default: $SAFAR_DATA_DIR, else $XDG_DATA_HOME/safar, "
                   "else ~/.local/share/safar)")
        ->type_name("DIR");

    CLI::App* profile = app.add_subcommand("profile", "The player profile");
    profile->require_subcommand(1);
    CLI::App* profileShow = profile->add_subcommand("show", "Print every property of the profile");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }

    if (profileShow->parsed()) {
        const std::unique_ptr<DataSession> session = OpenData(dataDir, err);
        if (!session) return 1;
        return ProfileCommand::Show(out);
    }
    err << "safar: the game window is not there yet; see safar --help for the commands\n";
    return 1;
}

}  // namespace game
