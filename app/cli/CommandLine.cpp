/*
 * Turns the command line into one action and its exit code. Options are declared first and bound
 * to a single Arguments object, then parsing and the rules across options run, and only after that
 * is a folder touched, so a usage error leaves the disk alone. Run then tries the actions in a
 * fixed order: replay, headless run, profile commands, cloud report, and the window when nothing
 * else matched. Runs and profile changes open the data folder through OpenData, while reports use
 * paths that create nothing. The window itself is started through a runner installed beforehand
 * with SetWindowRunner.
 */
#include "app/cli/CommandLine.h"

#include "app/cli/CloudCommand.h"
#include "app/cli/ContentFolder.h"
#include "app/cli/DataFolder.h"
#include "app/cli/DataSession.h"
#include "app/cli/HeadlessRun.h"
#include "app/cli/ProfileCommand.h"
#include "app/cli/ReplayRun.h"
#include "game/scenes/BuildList.h"
#include "packages/ads/AdPolicy.h"
#include "packages/gameservices/ServicePolicy.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace game {
namespace {

// What the command line asked for, beyond which command.
struct Arguments {
    // In the text fields an empty string means the option was not given; the folder checks refuse
    // an empty name for the data and cloud folders, so there the two cases cannot be confused.
    std::string dataDir;
    std::string cloudDir;
    std::string contentDir;
    bool headless = false;
    // 0 means not given, which the option's range, starting at 1, keeps free.
    int frames = 0;
    std::string autoplay;
    std::string adsPolicy;
    std::string servicesPolicy;
    std::string importFile;
    bool wait = false;  // for the folder's lock, instead of refusing
    int backupNumber = 0;
    // Separate from frames because play has a --frames option of its own: `safar play --frames 10`
    // sets this one and leaves the headless count at 0.
    int playFrames = 0;
    std::string screenshot;
    int startScene = 0;
    std::string windowSize;
    std::vector<std::string> holds;
    bool fullscreen = false;
    std::string record;
    std::string replay;
    bool paced = false;
    std::string multisampling = "auto";
    // Optional, since crossing 0 is a valid choice and no number is left to mean "not given".
    std::optional<int> atCrossing;
};

// "WxH" in pixels, from a small window to an 8K screen.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    // The fourth conversion is there to catch trailing text: "1920x1080" fills three values and
    // passes, "1920x1080p" fills four and "1920" only one, and both are refused.
    int width = 0, height = 0;
    char separator = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 || separator != 'x')
        return std::nullopt;
    // Both ends are allowed. This also turns away the negative numbers that %d accepts.
    if (width < 320 || width > 7680 || height < 240 || height > 4320) return std::nullopt;
    return std::pair{width, height};
}

// Held in a function's static so that it exists from the first call on, even if that call comes
// while another file's globals are being initialised. It stays empty until a runner is installed.
CommandLine::WindowRunner& InstalledWindowRunner() {
    static CommandLine::WindowRunner runner;
    return runner;
}

// The folder named by the options and the environment, or empty after saying why on `err`.
std::optional<std::filesystem::path> ResolveData(const std::string& dataDirOption, std::ostream& err) {
    auto folder = DataFolder::Resolve(dataDirOption, DataFolder::Environment::FromProcess());
    if (!folder) err << "safar: no data folder: give --data-dir, or set SAFAR_DATA_DIR or HOME\n";
    return folder;
}

// Resolves, creates and opens the data folder; empty after reporting why on `err`.
std::unique_ptr<DataSession> OpenData(const std::string& dataDirOption, std::ostream& err,
                                      bool wait = false) {
    // A null result means the reason is already on `err`, so callers just return 1.
    const auto folder = ResolveData(dataDirOption, err);
    if (!folder) return nullptr;
    std::string error;
    if (!DataFolder::Prepare(*folder, error)) {
        err << "safar: " << error << '\n';
        return nullptr;
    }
    // The folder has to be prepared before this, since a first run may find none there.
    std::unique_ptr<DataSession> session = DataSession::Open(*folder, error, wait);
    // Settings moved aside are a warning and not a failure: the session is still returned and the
    // command goes on.
    if (!session) {
        err << "safar: " << error << '\n';
    } else if (!session->MovedAsideTo().empty()) {
        // The player must hear of it, not only the log: their profile starts afresh.
        err << "safar: the stored settings could not be read (" << session->MovedAsideBecause()
            << "); moved aside to " << session->MovedAsideTo().string() << " and started afresh\n";
    }
    return session;
}

// A policy option is checked while the command line is parsed, so a bad word is a usage error that
// touches no folder.
template <class Policy>
CLI::Validator PolicyValidator() {
    // CLI11 takes an empty string from a validator as "valid" and anything else as the error
    // message, which is why success returns an empty text here and in the validators below.
    return CLI::Validator(
        [](std::string& text) {
            std::string error;
            return Policy::Parse(text, &error) ? std::string() : error;
        },
        "POLICY");
}

// A whole decimal number: CLI11 itself would also take "0x10" as 16 and "010" as 8.
CLI::Validator Decimal() {
    return CLI::Validator(
        [](std::string& text) {
            // A sign, a blank or an empty text fails. The character is taken as unsigned because
            // isdigit is undefined for negative values, which a plain char can hold for bytes
            // above 127.
            const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
                return std::isdigit(c) != 0;
            });
            return digits ? std::string() : "a whole decimal number, not " + text;
        },
        "N");
}

// A folder named on the command line: an empty name is a mistake, not the default folder.
CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& text) { return text.empty() ? std::string("an empty folder name") : std::string(); },
        "DIR");
}

void AddFolderOptions(CLI::App& app, Arguments& arguments) {
    app.add_option("--data-dir", arguments.dataDir,
                   "Folder of the player's data (default: $SAFAR_DATA_DIR, else $XDG_DATA_HOME/safar, "
                   "else ~/.local/share/safar)")
        ->type_name("DIR")
        ->check(FolderName());
    app.add_option("--cloud-dir", arguments.cloudDir,
                   "Folder of the emulated games-service cloud (default: cloud/ in the data folder); "
                   "data folders sharing one play devices of one player")
        ->type_name("DIR")
        ->check(FolderName());
    // No folder-name check here: an empty name reaches ContentFolder::Resolve exactly as a missing
    // option does.
    app.add_option("--content-dir", arguments.contentDir,
                   "Folder of the game's content (default: ../share/safar beside the program, else "
                   "the content folder of the tree it was built from)")
        ->type_name("DIR");
}

void AddHeadlessOptions(CLI::App& app, Arguments& arguments) {
    CLI::Option* headless = app.add_flag("--headless", arguments.headless,
                                         "Run the game without a window on a fixed 60 fps clock, from the "
                                         "first scene, and print its log");
    // The upper bound is about 19 days of game time: 100,000,000 / 60 is some 1,666,667 s, or 463
    // hours.
    CLI::Option* frames =
        app.add_option("--frames", arguments.frames, "Frames of a headless run (1/60 s each)")
            ->type_name("N")
            ->check(Decimal())
            ->check(CLI::Range(1, 100'000'000));
    CLI::Option* autoplay =
        app.add_option("--autoplay", arguments.autoplay,
                       "Play without a player: 'career' drives every career mission from the main menu with "
                       "the driving bot, prints a receipt and exits 1 if a mission cannot be finished")
            ->type_name("WHAT")
            ->check(CLI::IsMember({"career"}));
    CLI::Option* replay =
        app.add_option("--replay", arguments.replay,
                       "Play a run recorded by play --record again, headless, on its own profile and cloud, "
                       "and compare its state hash with the recorded one")
            ->type_name("FILE");
    // Frames, autoplay and replay each need --headless and exclude one another pairwise. That a
    // headless run has one of the three is not expressed here; Run checks it after parsing.
    frames->needs(headless);
    autoplay->needs(headless);
    frames->excludes(autoplay);
    replay->needs(headless);
    replay->excludes(frames);
    replay->excludes(autoplay);
    // The two policies stay as text here and are parsed again in RunOptions. They apply to
    // windowed runs as well as headless ones, and Run refuses them for the profile and cloud
    // commands.
    app.add_option("--ads", arguments.adsPolicy,
                   "Emulated ad network of a run: fill|nofill,watch|close-early,delay=<ms>,length=<s>")
        ->type_name("POLICY")
        ->check(PolicyValidator<ads::AdPolicy>());
    app.add_option("--services", arguments.servicesPolicy,
                   "Emulated games service of a run: latency=<ms>,signin-refused,read-fail,"
                   "commit-fail,timeout,player=<id>")
        ->type_name("POLICY")
        ->check(PolicyValidator<gameservices::ServicePolicy>());
}

void AddPlayCommand(CLI::App& app, Arguments& arguments) {
    CLI::App* play = app.add_subcommand("play", "Open the game's window and play (the default command)");
    // The global options may follow the command too: `safar play --data-dir DIR`.
    play->fallthrough();
    play->add_option("--frames", arguments.playFrames,
                     "Run this many frames on a fixed 60 fps clock, then close (for tests)")
        ->type_name("N")
        ->check(Decimal())
        ->check(CLI::Range(1, 100'000'000));
    play->add_option("--screenshot", arguments.screenshot, "Write the last frame drawn to FILE as a PNG")
        ->type_name("FILE");
    // The range covers every build index from 0 to 6. The driving scenes are the upper part of it,
    // which --at-crossing relies on.
    play->add_option("--scene", arguments.startScene, "Start from this build index instead of the main menu")
        ->type_name("INDEX")
        ->check(Decimal())
        ->check(CLI::Range(0, 6));
    // The validator uses the same parser as RunWindow, so a size that gets past it is sure to
    // parse there.
    play->add_option("--size", arguments.windowSize, "Window size in pixels, such as 1920x1080")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseWindowSize(text) ? std::string()
                                             : "a size such as 1920x1080 (320x240 to 7680x4320)";
            },
            "WxH"));
    play->add_flag("--fullscreen", arguments.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles it)");
    // Bound to a vector, so each further --hold adds a key instead of replacing the last one.
    CLI::Option* hold =
        play->add_option(
                "--hold", arguments.holds,
                "Hold KEY down from frame FIRST to frame LAST of a --frames run, such as W:60-600 (for "
                "tests; may be given again)")
            ->type_name("KEY:FIRST-LAST")
            ->check(CLI::Validator(
                [](std::string& text) {
                    return HeldKey::Parse(text) ? std::string() : "a key and frames such as W:60-600";
                },
                "KEY:FIRST-LAST"));
    // get_option throws when the name is not registered yet, so --frames has to be declared above
    // this line. The same goes for --scene and --record, which --at-crossing looks up below.
    hold->needs(play->get_option("--frames"));
    play->add_option("--record", arguments.record,
                     "Write the run to FILE when it ends: its input, frame times, seeds, starting profile "
                     "and state hash, for safar --headless --replay FILE")
        ->type_name("FILE");
    play->add_flag("--paced", arguments.paced,
                   "Run the --frames at 60 a second, as a player's run goes, so that the sound keeps step "
                   "with them (for recording sound)")
        ->needs(play->get_option("--frames"));
    play->add_option("--multisampling", arguments.multisampling,
                     "Smooth the edges as the quality level says: auto (not on a GL that draws on the "
                     "processor, where it costs two to three times a frame), on or off")
        ->type_name("auto|on|off")
        ->check(CLI::IsMember({"auto", "on", "off"}));
    // Needing --scene only makes sure a scene was named; whether it is a driving scene is checked
    // in Run once the values are known.
    play->add_option("--at-crossing", arguments.atCrossing,
                     "Start a driving scene's run with the car stood before level crossing N (from 0) and "
                     "the train of its line due there in seconds (for tests)")
        ->type_name("N")
        ->check(Decimal())
        ->needs(play->get_option("--scene"))
        // A replay starts as the scene does, without the car put there.
        ->excludes(play->get_option("--record"));
}

// Shared by headless and windowed runs, which add their own frame counts afterwards. It needs an
// open session because the cloud's default place is inside that session's folder.
HeadlessRun::Options RunOptions(const Arguments& arguments, const DataSession& session) {
    HeadlessRun::Options options;
    // Both texts were checked while parsing.
    options.ads = ads::AdPolicy::Parse(arguments.adsPolicy).value_or(ads::AdPolicy{});
    // An option left out never went through its validator, so value_or supplies the default policy
    // if the empty text gives none.
    options.services =
        gameservices::ServicePolicy::Parse(arguments.servicesPolicy).value_or(gameservices::ServicePolicy{});
    // Two data folders have separate clouds by default, each in its own cloud/ subfolder; only an
    // explicit --cloud-dir lets them share one.
    options.cloudDir =
        arguments.cloudDir.empty() ? session.Folder() / "cloud" : std::filesystem::path(arguments.cloudDir);
    options.contentDir = ContentFolder::Resolve(arguments.contentDir);
    return options;
}

// The session is a local here, so the data folder stays open until the run has returned its exit
// code.
int RunHeadless(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const std::unique_ptr<DataSession> session = OpenData(arguments.dataDir, err);
    if (!session) return 1;
    HeadlessRun::Options options = RunOptions(arguments, *session);
    // With --autoplay the frame count is still 0, as the two options exclude each other.
    options.frames = arguments.frames;
    options.autoplayCareer = arguments.autoplay == "career";
    return HeadlessRun::Run(options, BuildList(options.contentDir), out, err);
}

int RunWindow(const Arguments& arguments, std::ostream& err) {
    // Checked before the data folder is opened, so that a program without a window fails without
    // creating a folder or taking its lock.
    const CommandLine::WindowRunner& runner = InstalledWindowRunner();
    if (!runner) {
        err << "safar: this program has no game window; see safar --help for the commands\n";
        return 1;
    }
    const std::unique_ptr<DataSession> session = OpenData(arguments.dataDir, err);
    if (!session) return 1;
    WindowRunOptions options;
    options.run = RunOptions(arguments, *session);
    options.run.frames = arguments.playFrames;
    options.screenshot = arguments.screenshot;
    options.startScene = arguments.startScene;
    options.fullscreen = arguments.fullscreen;
    options.paced = arguments.paced;
    // For "auto" the field is left untouched, so the runner can tell "decide for me" from a plain
    // yes or no.
    if (arguments.multisampling != "auto") options.multisampling = arguments.multisampling == "on";
    options.atCrossing = arguments.atCrossing;
    for (const std::string& text : arguments.holds)
        options.holds.push_back(*HeldKey::Parse(text));  // checked
    options.record = arguments.record;
    // Without --size the text is empty and does not parse, and the width and height keep the
    // defaults of WindowRunOptions.
    if (const auto size = ParseWindowSize(arguments.windowSize)) {
        options.width = size->first;
        options.height = size->second;
    }
    return runner(options, BuildList(options.run.contentDir), err);
}

}  // namespace

// Has to be called before Run for the window commands to work; a later call replaces the earlier
// runner.
void CommandLine::SetWindowRunner(WindowRunner runner) {
    InstalledWindowRunner() = std::move(runner);
}

int CommandLine::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Safar: drive passengers across the city and the country.", "safar"};
    app.set_version_flag("--version", std::string("safar ") + SAFAR_VERSION);
    // CLI11 keeps references to these fields and writes to them during parse, so this object must
    // stay in place until parsing is over.
    Arguments arguments;
    AddFolderOptions(app, arguments);
    AddHeadlessOptions(app, arguments);
    AddPlayCommand(app, arguments);

    CLI::App* profile = app.add_subcommand("profile", "The player profile");
    // Exactly one subcommand is required, so a bare `safar profile` is a usage error and does not
    // fall through to opening the window.
    profile->require_subcommand(1);
    CLI::App* profileShow = profile->add_subcommand("show", "Print every property of the profile");
    CLI::App* profileExport =
        profile->add_subcommand("export", "Print the profile's cloud save record, on one line");
    CLI::App* profileImport = profile->add_subcommand(
        "import", "Apply the cloud save record on the first line of FILE, as a fetched saved game");
    profileImport->add_option("FILE", arguments.importFile, "File holding the record")->required();
    // Import and restore bind --wait to the same field, which works because only one of them can
    // be given at a time.
    profileImport->add_flag("--wait", arguments.wait,
                            "While the game or another command uses the data folder, wait for it instead of "
                            "refusing");

    CLI::App* profileBackups = profile->add_subcommand(
        "backups", "List the backups of the profile (newest first): time, cause, cars, missions, balances, km");
    CLI::App* profileRestore =
        profile->add_subcommand("restore", "Put backup N (as profile backups numbers them) back as the profile");
    // Zero is refused as well as text that is no number: backups count from 1.
    profileRestore->add_option("N", arguments.backupNumber, "Number of the backup")
        ->required()
        ->check(Decimal())
        ->check(CLI::PositiveNumber);
    profileRestore->add_flag("--wait", arguments.wait,
                             "While the game or another command uses the data folder, wait for it instead of "
                             "refusing");

    CLI::App* cloud = app.add_subcommand("cloud", "The emulated games-service cloud");
    cloud->require_subcommand(1);
    CLI::App* cloudShow =
        cloud->add_subcommand("show", "Print the leaderboard scores, achievements and saved games");

    // The rules across options throw the same error types as the parser, so they are reported the
    // same way. --help and --version also arrive as a ParseError, for which exit prints to `out`
    // and returns 0.
    try {
        app.parse(argc, argv);
        // Without arguments get_subcommands lists only the commands actually given, so a plain
        // `safar --headless --frames 60` passes.
        if (arguments.headless && !app.get_subcommands().empty())
            throw CLI::ValidationError("--headless", "a headless run takes no command");
        if (arguments.headless && arguments.frames == 0 && arguments.autoplay.empty() && arguments.replay.empty())
            throw CLI::ValidationError("--headless",
                                       "a headless run needs --frames N, --autoplay career or --replay FILE");
        if (arguments.atCrossing && arguments.startScene < BuildIndex::kPlains)
            throw CLI::ValidationError("--at-crossing",
                                       "level crossings are in the driving scenes, --scene 3 to 6");
        // A parent command counts as parsed whenever one of its subcommands is, so two tests cover
        // show, export, import, backups, restore and the cloud report.
        const bool reportCommand = profile->parsed() || cloud->parsed();
        if (reportCommand && (app.count("--ads") > 0 || app.count("--services") > 0))
            throw CLI::ValidationError("--ads/--services", "only a run of the game takes a policy");
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }

    // Replay goes ahead of the ordinary headless run because it does not open the player's data
    // folder here; it gets only the recording and the content.
    if (arguments.headless && !arguments.replay.empty()) {
        const std::filesystem::path content = ContentFolder::Resolve(arguments.contentDir);
        return ReplayRun::Run(arguments.replay, content, BuildList(content), out, err);
    }
    if (arguments.headless) return RunHeadless(arguments, out, err);
    if (profileShow->parsed() || profileExport->parsed()) {
        // Reports only read: the data folder is not even created.
        const auto folder = ResolveData(arguments.dataDir, err);
        if (!folder) return 1;
        std::string error;
        const std::unique_ptr<DataSession> session = DataSession::OpenForReading(*folder, error);
        if (!session) {
            err << "safar: " << error;
            // This depends on the wording of DataSession's error: if the message stops beginning
            // with "cannot read", the hint silently disappears.
            if (error.starts_with("cannot read")) err << "; the game would move it aside and start afresh";
            err << '\n';
            return 1;
        }
        return profileExport->parsed() ? ProfileCommand::Export(out) : ProfileCommand::Show(out);
    }
    // Listing backups needs only the folder's path, so no session is opened for it.
    if (profileBackups->parsed()) {
        const auto folder = ResolveData(arguments.dataDir, err);
        if (!folder) return 1;
        return ProfileCommand::Backups(*folder, out);
    }
    // These two change the profile, so unlike the reports they create the folder if needed and
    // open it fully, waiting for its lock only when --wait was given.
    if (profileImport->parsed() || profileRestore->parsed()) {
        const std::unique_ptr<DataSession> session = OpenData(arguments.dataDir, err, arguments.wait);
        if (!session) return 1;
        if (profileRestore->parsed())
            return ProfileCommand::Restore(session->Folder(), arguments.backupNumber, out, err);
        return ProfileCommand::Import(arguments.importFile, out, err);
    }
    if (cloudShow->parsed()) {
        // A report creates nothing: the data folder is only named, not made.
        std::string cloudDir = arguments.cloudDir;
        // Left empty, this makes CloudCommand::Show skip the section on this device. That happens
        // when --cloud-dir is given without --data-dir, even if the environment names a data
        // folder.
        std::filesystem::path dataFolder;
        // Without --cloud-dir the cloud is looked for where a run puts it by default: for a data
        // folder /tmp/a that is /tmp/a/cloud.
        if (cloudDir.empty()) {
            const auto folder = ResolveData(arguments.dataDir, err);
            if (!folder) return 1;
            cloudDir = (*folder / "cloud").string();
            dataFolder = *folder;
        } else if (!arguments.dataDir.empty()) {
            // The name is used exactly as given, without going through ResolveData; Show leaves
            // the section out if the folder holds no profile.
            dataFolder = arguments.dataDir;
        }
        return CloudCommand::Show(cloudDir, dataFolder, out, err);
    }
    // `safar play` and a bare `safar` both open the window.
    return RunWindow(arguments, err);
}

}  // namespace game
