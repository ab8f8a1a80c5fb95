#include "app/cli/CommandLine.h"

#include "app/cli/CloudCommand.h"
#include "app/cli/DataFolder.h"
#include "app/cli/DataSession.h"
#include "app/cli/ProfileCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace game {
namespace {

// The folder named by the options and the environment, or empty after saying why on `err`.
std::optional<std::filesystem::path> ResolveData(const std::string& dataDirOption, std::ostream& err) {
    auto folder = DataFolder::Resolve(dataDirOption, DataFolder::Environment::FromProcess());
    if (!folder) err << "safar: no data folder: give --data-dir, or set SAFAR_DATA_DIR or HOME\n";
    return folder;
}

// Resolves, creates and opens the data folder; empty after reporting why on `err`.
std::unique_ptr<DataSession> OpenData(const std::string& dataDirOption, std::ostream& err) {
    const auto folder = ResolveData(dataDirOption, err);
    if (!folder) return nullptr;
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
    std::string cloudDir;
    app.add_option("--cloud-dir", cloudDir,
                   "Folder of the emulated games-service cloud (default: cloud/ in the data folder); "
                   "data folders sharing one play devices of one player")
        ->type_name("DIR");

    CLI::App* profile = app.add_subcommand("profile", "The player profile");
    profile->require_subcommand(1);
    CLI::App* profileShow = profile->add_subcommand("show", "Print every property of the profile");
    CLI::App* profileExport =
        profile->add_subcommand("export", "Print the profile's cloud save record, on one line");
    CLI::App* profileImport = profile->add_subcommand(
        "import", "Apply the cloud save record on the first line of FILE, as a fetched saved game");
    std::string importFile;
    profileImport->add_option("FILE", importFile, "File holding the record")->required();

    CLI::App* cloud = app.add_subcommand("cloud", "The emulated games-service cloud");
    cloud->require_subcommand(1);
    CLI::App* cloudShow =
        cloud->add_subcommand("show", "Print the leaderboard scores, achievements and saved games");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }

    if (profileShow->parsed() || profileExport->parsed() || profileImport->parsed()) {
        const std::unique_ptr<DataSession> session = OpenData(dataDir, err);
        if (!session) return 1;
        if (profileExport->parsed()) return ProfileCommand::Export(out);
        if (profileImport->parsed()) return ProfileCommand::Import(importFile, out, err);
        return ProfileCommand::Show(out);
    }
    if (cloudShow->parsed()) {
        // A report creates nothing: the data folder is only named, not made.
        if (cloudDir.empty()) {
            const auto folder = ResolveData(dataDir, err);
            if (!folder) return 1;
            cloudDir = (*folder / "cloud").string();
        }
        return CloudCommand::Show(cloudDir, out, err);
    }
    err << "safar: the game window is not there yet; see safar --help for the commands\n";
    return 1;
}

}  // namespace game
